#pragma once

#include <QWidget>

struct ConfigEnv;
class OptionGroup;
class QLabel;
class QPlainTextEdit;

/** Page 5 "夏時情報": the daylight-saving rules and this year's dates. */
class DstInfoPage final : public QWidget
{
    Q_OBJECT
public:
    DstInfoPage(ConfigEnv &env, QWidget *parent = nullptr);
    ~DstInfoPage() override;

    /** Filling: the period text. */
    void fill();

private:
    ConfigEnv &m_env;
    QLabel *m_label3 = nullptr;
    QPlainTextEdit *m_rowZones = nullptr; // this year's switches of the rows beyond the six
};
