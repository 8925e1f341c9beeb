#pragma once

#include "bgrcolour.h"
#include "filefailure.h"
#include "memobook.h"
#include "settings.h"
#include "settingsmodel.h"
#include "twipsunits.h"
#include "value.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

class Platform;

/** State of the main window that the other windows share. */
struct RuntimeState
{
    int currentMemoPage = 0;
    int panelsExpanded = 1;
    double memoHeight = 0;
    int settingsShown = 0;
    int calendarShown = 0;
    int bioShown = 0;
    int editRow = 0;
    std::array<quint32, 2> optionColors{Bgr::black, Bgr::blue};
    /** Font size the calendar's title is drawn at now (0: no calendar yet); the day sizes are
     *  in calFontSize. The settings window shows it whenever its calendar page is shown. */
    int calTitleFontSize = 0;
    /** Set while the program ends: windows then close without storing their bounds. */
    bool ending = false;
};

/** Results of the last biorhythm calculation, shown by the settings window. */
struct BioResults
{
    QString bioTargetDate;
    int daysAlive = 0;
    QString daysAliveText;
    QString yearsAliveText;
    QString birthText;
};

/**
 * Everything one run of the program shares: the settings record, the data read from the
 * files, the main window's shared state and the platform. Windows announce changes that
 * other windows show through its signals, so no window reaches into another's controls.
 */
class AppContext final : public QObject
{
    Q_OBJECT
public:
    explicit AppContext(Platform &platform, QObject *parent = nullptr);

    Platform &platform;
    /** The stored settings and the world clock's state; every change goes through it. */
    SettingsModel settings;
    RuntimeState state;
    BioResults bio;

    // holiday.txt: slots 0..holidayLast (at most 100 used)
    std::array<QString, 101> holidays;
    Value holidayLast;
    // kakugen.txt
    Value todaysWord;
    Value todaysWordDay;
    // schedule.dat / memo.dat: each page's text, file and state
    MemoBook memo{*this};
    qint16 memoTodayLine = 0;
    /** TAMOtime.INI exists but was not read whole: it is kept aside before it is written. */
    bool settingsFileIncomplete = false;
    /** Numbered list of all today's words for the settings window; loaded once per run. */
    QString allWordsText;

    /** appFolder + separator + name. */
    QString dataFile(QStringView name) const;

signals:
    /** A clock row's city or edited row changed on the main window (the settings page follows). */
    void rowEdited(int row);
    /** An indicator click switched automatic daylight saving off. */
    void autoDstSwitchedOff(int row);
    /** determineDst ran: city captions follow cityDstActive. */
    void dstDetermined();
    /** The calendar applied new font sizes (calFontSize and state.calTitleFontSize). */
    void calendarFontSizesChanged();
    /** bio_calc wrote new results into bio. */
    void bioResultsChanged();
};
