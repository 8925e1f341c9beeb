#pragma once

#include "worldclock.h"

#include <QObject>

class AppContext;
class CompanionWindows;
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
    PanelIcon(AppContext &ctx, TimeMain &main, CompanionWindows &companions);
    ~PanelIcon() override;

private:
    void turnOnOrOff();
    void onCommand(TrayCommand command);
    void toggleMain();
    /** Opens or closes a window as its picture button does; shown is the state's flag. */
    void toggleWindow(QWidget *window, int &shown);
    void updateToolTip(const QDateTime &now);

    AppContext &m_ctx;
    TimeMain &m_main;
    CompanionWindows &m_companions;
    bool m_shown = false;
    /** The minute the tooltip was last written for. */
    qint64 m_toolTipMinute = -1;
    /** The first row's zone clock, when it shows a city beyond the six. */
    RowZoneClocks m_rowZones;
};
