#pragma once

#include <QObject>

class AppContext;
class TimeMain;
enum class TrayCommand;

/**
 * The program's icon in the panel while the user has it on: a click shows or hides the main
 * window, its menu opens the other windows and ends the program, its tooltip tells the time.
 * With it off nothing of the panel is touched.
 */
class PanelIcon final : public QObject
{
    Q_OBJECT
public:
    PanelIcon(AppContext &ctx, TimeMain &main);
    ~PanelIcon() override;

private:
    void turnOnOrOff();
    void onCommand(TrayCommand command);
    void toggleMain();
    void updateToolTip(const QDateTime &now);

    AppContext &m_ctx;
    TimeMain &m_main;
    bool m_shown = false;
    /** The minute the tooltip was last written for. */
    qint64 m_toolTipMinute = -1;
};
