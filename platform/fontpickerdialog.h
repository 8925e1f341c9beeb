#pragma once

#include "platform.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

/** The family the font system really draws for a stored name (a Windows name: its substitute). */
QString drawnFamily(const QString &storedName);

/**
 * The font dialog: a family list, a size, 太字 and 斜体, and a Japanese sample. Unlike Qt's own
 * dialog it opens on the family that is really drawn, offers bold and italic for every family
 * (the font system synthesises them where a family has only a regular face), offers no effects,
 * and gives the size as typed.
 */
class FontPickerDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit FontPickerDialog(const FontChoice &preset, QWidget *parent = nullptr);

    /**
     * What the user chose: the stored name itself while the family was left as it opened
     * (so "ＭＳ ゴシック" stays "ＭＳ ゴシック"), else the chosen family's own name; the size as
     * typed, the preset's when the box holds no size.
     */
    FontChoice choice() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString selectedFamily() const;
    void updateSample();

    FontChoice m_preset;
    QString m_presetFamily;
    QListWidget *m_families = nullptr;
    QComboBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QLabel *m_sample = nullptr;
};
