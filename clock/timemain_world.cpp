// The clock rows, the world clock's summer time, the row and indicator commands, the daily refresh.
#include "timemain.h"

#include "appcontext.h"
#include "clockrow.h"
#include "greeting.h"
#include "memopages.h"
#include "picturebutton.h"
#include "platform.h"
#include "todayswordfile.h"
#include "worldclock.h"

using namespace Qt::StringLiterals;

void TimeMain::renderClockRows()
{
    renderClockRows(m_ctx.platform.now());
}

void TimeMain::renderClockRows(const QDateTime &now)
{
    for (int k = 0; k < 3; ++k) {
        const std::optional<QString> text =
            clockRowText(m_ctx.settings.values(), m_ctx.settings.world(), m_rowZones, k, now);
        ClockRow *row = m_rows[size_t(k)];
        if (text && row->text() != *text)
            row->setText(*text);
    }
}

void TimeMain::determineDst()
{
    determineDst(m_ctx.platform.now());
}

void TimeMain::determineDst(const QDateTime &now)
{
    decideDst(m_ctx.settings, now);
    emit m_ctx.dstDetermined(); // the settings page colours the cities in force
    setIndicatorPictures();
}

void TimeMain::setIndicatorPicture(int row, int flag)
{
    if (row < 0 || row > 2)
        return;
    PictureButton *indicator = m_indicators[size_t(row)];
    const bool summer = (flag & 1) == 1;
    indicator->setPicture(summer ? Art::SummerTime : Art::NormalTime, 0);
    // Named with its row, so a screen reader tells the three apart.
    static const std::array<QString, 3> rows{u"上段"_s, u"中段"_s, u"下段"_s};
    const QString name = rows[size_t(row)] + (summer ? u" サマータイム"_s : u" 通常時間"_s);
    if (indicator->accessibleName() != name)
        indicator->setAccessibleName(name);
}

void TimeMain::setIndicatorPictures()
{
    const QDateTime now = m_ctx.platform.now();
    for (int k = 0; k < 3; ++k)
        setIndicatorPicture(
            k, rowDstFlag(m_ctx.settings.values(), m_ctx.settings.world(), m_rowZones, k, now));
}

void TimeMain::onRowMouseDown(int row, Qt::MouseButton button)
{
    if (row < 0 || row > 2)
        return;
    m_ctx.state.editRow = row;
    // The six cities, then the ones the user chose, in the order chosen.
    const int step = button == Qt::RightButton ? 1 : -1;
    setRowCity(m_ctx.settings, row, steppedRowCity(m_ctx.settings.values(), row, step),
               m_ctx.platform.now());
    emit m_ctx.rowEdited(row);
}

void TimeMain::followSettings()
{
    SettingsModel &model = m_ctx.settings;
    // A row's new city shows its own summer time at once.
    model.follow<&Settings::rowCity>(this, [this](int row) {
        setIndicatorPicture(row, rowDstFlag(m_ctx.settings.values(), m_ctx.settings.world(),
                                            m_rowZones, row, m_ctx.platform.now()));
        renderClockRows();
    });
    // A row on a new zone: summer time is decided again over its switches too.
    model.follow<&Settings::rowZone>(this, [this](int) {
        determineDst();
        renderClockRows();
    });
    model.follow<&Settings::rowFormat>(this, [this](int) { renderClockRows(); });
    model.follow<&Settings::rowBackColor, &Settings::itemForeColor>(
        this, [this](int row) { applyRowColors(row); });
    model.follow<&Settings::titleBarText>(this, [this](int) { updateCaption(); });
    // The row count and the icon size change the whole layout.
    model.follow<&Settings::clockRows, &Settings::iconScale>(this,
                                                             [this](int) { applyMainLayout(); });
    // Items 0..2 are the rows, whose heights follow their fonts; 3 and 4 the panels.
    model.follow<&Settings::itemFontName, &Settings::itemFontSize, &Settings::itemFontBold,
                 &Settings::itemFontItalic>(this, [this](int item) {
        if (item >= 3)
            applyPanelFont(item);
        else
            applyMainLayout();
    });
    model.follow<&Settings::autoDst>(this, [this](int) {
        determineDst();
        renderClockRows();
    });
    model.follow<&Settings::mainOnTop>(
        this, [this](int) { setMainTopmost(m_ctx.settings.values().mainOnTop.toInt() == 1); });
    // Element 0 alone is the window's own fold or double-click, which lays itself out; the
    // page's choice writes the wish and the state now together.
    model.follow<&Settings::todaysWordShow>(this, [this](int index) {
        if (index == 0)
            return;
        showWordPanel(m_ctx.settings.values().todaysWordShow[1].toInt() == 1);
        Time_main_resize();
    });
    model.follow<&Settings::memoShow>(this, [this](int index) {
        if (index == 0)
            return;
        showMemoPanel(m_ctx.settings.values().memoShow[1].toInt() == 1);
        Time_main_resize();
    });
}

void TimeMain::onIndicatorClick(int row)
{
    if (row < 0 || row > 2)
        return;
    m_ctx.state.editRow = row;
    SettingsModel &model = m_ctx.settings;
    // A hand-edited value toggles what its picture shows.
    const auto flag = qint16(1 - (model.values().rowManualDst[size_t(row)] & 1));
    model.set<&Settings::rowManualDst>(row, flag);
    emit m_ctx.autoDstSwitchedOff(row);
    setIndicatorPicture(row, flag);
    // Every row now runs on its manual flag; its picture says so even without the settings window.
    model.set<&Settings::autoDst>(0);
    setIndicatorPictures();
    renderClockRows();
}

void TimeMain::dailyRefresh()
{
    dailyRefresh(m_ctx.platform.now());
}

void TimeMain::dailyRefresh(const QDateTime &now)
{
    // The settings and both memo pages stay as they are in memory: what was changed in the
    // settings window or typed since start-up is not replaced by the files' older contents.
    const QDate today = now.date();
    loadTodaysWord(m_ctx);
    if (m_ctx.todaysWordDay.toInt() != dayOfYear(today))
        m_ctx.todaysWordDay = dayOfYear(today); // the refresh runs once a day whatever happened
    // Today's line of the front page as it stands now, typing included.
    const int line = lastLineOfDay(memoBoxText(0), today.day());
    if (line >= 0)
        m_ctx.memoTodayLine = toInt16(line);
    KAKUGEN_DISP(now);
    determineDst(now);
    setIndicatorPictures();
    applyMainLayout();
    scrollFrontMemoToToday();
}
