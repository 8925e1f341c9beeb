#pragma once

#include "value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>

/** Every persistent option of the program, as stored in the lines of TAMOtime.INI. */
struct Settings
{
    // line 1 (stored top first)
    Value mainTop, mainLeft, mainWidth;
    qint16 mainHeight = 0;
    // line 2: [1] is the stored wish, [0] whether the panel is open now
    std::array<Value, 2> todaysWordShow, memoShow;
    Value clockRows;
    qint16 autoDst = 0;
    qint16 showSeconds = 0;
    Value mainOnTop;
    // lines 3..5, one per clock row
    std::array<Value, 3> rowCity, rowFormat, rowBackColor;
    std::array<qint16, 3> rowManualDst{};
    // lines 6..10: items 0..2 the rows, 3 the today's-word panel, 4 the memo pages
    std::array<Value, 5> itemFontName, itemFontSize, itemFontBold, itemFontItalic, itemForeColor;
    // line 11
    QString titleBarText;
    Value iconScale;
    // line 12
    std::array<QString, 2> memoFilePath;
    // line 13 (size before weeks, position after)
    Value birthYear, birthMonth, birthDay, bioWidth, bioHeight, bioWeeks, bioLeft, bioTop;
    // line 14 (left before top) and line 24: [0] title area, [1] day grid
    Value calLeft, calTop, calWidth, calHeight;
    std::array<Value, 2> calBackColor;
    Value calLanguage;
    // lines 15..23: 0..6 Sunday..Saturday, 7 the title, 8 the all-items entry
    std::array<QString, 9> calFontName;
    std::array<qint16, 9> calFontSize{}, calFontBold{}, calFontItalic{};
    std::array<Value, 9> calForeColor;
    // line 24
    Value calAutoOpen;
    qint16 bioAutoOpen = 0;
    Value calOnTop;
    QString holidayColor;

    // lines 25, 26 (an older copy stops at 24): the cities beyond the six
    std::array<QByteArray, 3> rowZone; // a zone of the tz database; empty: the row's rowCity
    QList<QByteArray> chosenZones;     // the row press steps through these after the six

    // line 27: the schedule page's reminders and the panel icon (0 off, 1 on)
    qint16 remindersOn = 0;
    qint16 reminderMinutesBefore = 15; // 0: only at the time
    qint16 reminderMorningTime = 540;  // minutes after midnight: when a day-long note reminds
    qint16 trayIconOn = 0;
    qint16 closeToTray = 0; // the close box hides the main window to the panel icon

    /** The program folder; never stored. */
    QString appFolder;

    bool operator==(const Settings &) const = default;
};

/** The values a first start runs on when TAMOtime.INI is missing (the same as the shipped file). */
Settings defaultSettings();

/** The biorhythm window's size (twips) on a first start and whenever its stored size is unusable.
 */
constexpr double defaultBioWidth = 10000;
constexpr double defaultBioHeight = 5000;
/** The calendar's holiday colour while the file gives none: red. */
constexpr QStringView defaultHolidayColor = u"255";

/** Clamps a number into qint16 like a hand-edited file needs (rounded, saturated). */
qint16 toInt16(double number);
