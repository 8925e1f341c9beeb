/*
 * Runs the calendar tool window: a title, seven headings, a six-by-seven grid of day cells and two
 * month buttons. The constructor builds the controls, restores the size and place, fills in style
 * defaults and applies fonts and colours, and only then runs the first calendar_calc and starts
 * following settings. calendar_calc builds a MonthSheet for m_year and m_month and copies texts,
 * colours, frames and holiday names into the cells. Buttons and shortcuts step the months, and
 * arrow keys on a day cell move the focused day across month edges. A resize recomputes the layout
 * and writes the drawn font sizes back, while m_writingSizes keeps those writes from reapplying
 * fonts.
 */
#include "calendarwindow.h"

#include "appcontext.h"
#include "calendarlayout.h"
#include "colours.h"
#include "focusmark.h"
#include "monthsheet.h"
#include "plaintext.h"
#include "platform.h"
#include "storedfont.h"
#include "twips.h"
#include "windowplace.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolTip>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double designWidth = 3630;
constexpr double designHeight = 2715;
constexpr double sizeWhenUnset = 3000;
// The title's index in the per-entry style arrays; 0..6 are the seven columns.
constexpr int titleEntry = 7;

const QColor designWindowColour = colorFromBgr(Bgr::grey);

// The font is reset only when its size differs, since applyLayout calls this for every control on
// each resize.
void setPointSize(QWidget *widget, int points)
{
    QFont f = widget->font();
    if (f.pointSize() != points) {
        f.setPointSize(points);
        widget->setFont(f);
    }
}

} // namespace

CalendarWindow::CalendarWindow(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setWindowFlags(windowFlags() | Qt::Tool);
    // Fixed light colours with their own texts: a dark desktop scheme leaves the sheet readable.
    setPalette(classicPalette(designWindowColour));
    setAutoFillBackground(true);
    createControls();

    Settings s = m_ctx.settings.values();
    updateCaption();

    // A size never stored yet is recorded as 3000 while the window keeps its design size.
    double width = s.calWidth.toNumber();
    if (width == 0) {
        s.calWidth = Value(sizeWhenUnset);
        width = designWidth;
    }
    double height = s.calHeight.toNumber();
    if (height == 0) {
        s.calHeight = Value(sizeWhenUnset);
        height = designHeight;
    }
    const WindowPlace stored{s.calLeft.toNumber(), s.calTop.toNumber(), width, height};
    // The four place fields of s are handed to keepReachable, then written back to the model as a
    // group by the assign below.
    const WindowPlace place =
        WindowPlaces::keepReachable(stored, m_ctx.platform.screenSize(), calendarSizeRule,
                                    s.calLeft, s.calTop, s.calWidth, s.calHeight);
    m_ctx.settings
        .assign<&Settings::calLeft, &Settings::calTop, &Settings::calWidth, &Settings::calHeight>(
            s);
    Twips::setOuterGeometry(this, place.left, place.top, place.width, place.height);

    // An invalid date from the platform leaves m_year and m_month as they already are.
    const QDate today = m_ctx.platform.now().date();
    if (today.isValid()) {
        m_year = today.year();
        m_month = today.month();
    }

    // These settings writes happen before followSettings registers, so no follower reacts to them.
    applyStyleDefaults();
    applyTitleStyle();
    for (int c = 0; c < 7; ++c)
        applyColumnStyle(c);

    // Stored back colours are applied only when both the title entry and the sheet entry read
    // non-zero; otherwise both keep the design colours.
    if (s.calBackColor[0].toNumber() != 0 && s.calBackColor[1].toNumber() != 0) {
        applyTitleBackColor();
        applySheetBackColor();
    }

    // Only a stored value of exactly 1 turns always-on-top on at start-up.
    if (s.calOnTop.toNumber() == 1)
        setOnTop(true);

    calendar_calc();
    followSettings();
}

void CalendarWindow::followSettings()
{
    SettingsModel &model = m_ctx.settings;
    model.follow<&Settings::titleBarText>(this, [this](int) { updateCaption(); });
    model.follow<&Settings::calLanguage>(this, [this](int) { calendar_calc(); });
    model.follow<&Settings::calOnTop>(
        this, [this](int) { setOnTop(m_ctx.settings.values().calOnTop.toInt() == 1); });
    // Entry 7 is the title, 0..6 the columns; 8 (all items) is shown through the others.
    model.follow<&Settings::calFontName, &Settings::calFontSize, &Settings::calFontBold,
                 &Settings::calFontItalic>(this, [this](int entry) {
        // m_writingSizes is set while calendarResize stores the sizes it has just drawn.
        // Reapplying the stored column fonts then would also set each column's heading to the day
        // size.
        if (m_writingSizes)
            return;
        // Entry 8 lands in applyColumnFont, which ignores any index outside 0..6.
        if (entry == titleEntry)
            applyTitleFont();
        else
            applyColumnFont(entry);
    });
    // Holidays keep their colour until the next computation.
    model.follow<&Settings::calForeColor>(this, [this](int entry) {
        if (entry == titleEntry)
            applyTitleForeColor();
        else
            applyColumnForeColor(entry);
    });
    model.follow<&Settings::calBackColor>(this, [this](int k) {
        // Index 0 is the title's back colour; any other index is the sheet's.
        if (k == 0)
            applyTitleBackColor();
        else
            applySheetBackColor();
    });
}

CalendarWindow::~CalendarWindow()
{
    // No calendar, no title drawn: the settings page falls back to the stored size.
    m_ctx.state.calTitleFontSize = 0;
}

void CalendarWindow::createControls()
{
    // Label1: design position, border and font until start-up applies the stored style.
    m_title = new CellLabel(this);
    m_title->setObjectName(u"Label1"_s);
    m_title->setFramed(true);
    m_title->setFont(storedFont(u"ＭＳ Ｐゴシック"_s, 18));
    colourControl(m_title, Bgr::grey, keepColour);
    // The title's design place and size, used until the first layout.
    Twips::setGeometry(m_title, 0, 0, 2130, 375);

    // The classic window colours: white cells with black text.
    const QColor cellText = palette().color(QPalette::Text);
    for (int line = 0; line < 7; ++line) {
        for (int c = 0; c < 7; ++c) {
            auto *label = new CellLabel(this);
            label->setObjectName(u"Label%1_%2"_s.arg(line + 2).arg(c));
            colourControl(label, Bgr::white, keepColour);
            label->setTextColour(cellText);
            Twips::setGeometry(label, 495.0 * c, 570 + 300.0 * line, 495, 300);
            if (line == 0) {
                m_headings[size_t(c)] = label;
            } else {
                m_days[size_t(line - 1)][size_t(c)] = label;
                // Only the day cells get the focus mark and this window's key and focus filter;
                // the headings take no focus.
                FocusMark::install(label);
                label->installEventFilter(this);
            }
        }
    }

    // The buttons come last so they lie above the week row they share a corner with.
    const QFont buttonFont = storedFont(u"ＭＳ Ｐゴシック"_s, 8.25, true);
    m_prev = new QPushButton(u"＜"_s, this);
    m_prev->setObjectName(u"Command1_0"_s);
    m_next = new QPushButton(u"＞"_s, this);
    m_next->setObjectName(u"Command1_1"_s);
    for (QPushButton *b : {m_prev, m_next}) {
        b->setFont(buttonFont);
        // The buttons keep the window face whatever back colour the sheet takes.
        b->setPalette(classicPalette(designWindowColour));
    }
    // The buttons' design places, until calendarResize moves them.
    Twips::setGeometry(m_prev, 2790, 0, 270, 270);
    Twips::setGeometry(m_next, 3150, 0, 270, 270);
    connect(m_prev, &QPushButton::clicked, this, &CalendarWindow::onPrevMonth);
    connect(m_next, &QPushButton::clicked, this, &CalendarWindow::onNextMonth);

    // The keyboard steps the months as the two buttons do; Home comes back to today's month.
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_Up), QKeySequence(Qt::Key_PageUp)})
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                &CalendarWindow::onPrevMonth);
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Down), QKeySequence(Qt::Key_PageDown)})
        connect(new QShortcut(key, this), &QShortcut::activated, this,
                &CalendarWindow::onNextMonth);
    connect(new QShortcut(QKeySequence(Qt::Key_Home), this), &QShortcut::activated, this, [this] {
        // An invalid date from the platform makes Home do nothing.
        const QDate today = m_ctx.platform.now().date();
        if (today.isValid())
            showMonth(today.year(), today.month());
    });
}

void CalendarWindow::applyStyleDefaults()
{
    Settings s = m_ctx.settings.values();
    // Entries 0..7, the columns and the title, get a font name, size 10 and a colour where none is
    // stored; entry 8 is left as it is.
    for (size_t j = 0; j <= size_t(titleEntry); ++j) {
        if (s.calFontName[j].isEmpty())
            s.calFontName[j] = u"ＭＳ ゴシック"_s;
        if (s.calFontSize[j] == 0)
            s.calFontSize[j] = 10;
        // A colour that reads as 0 (empty or not a number) is stored as the number 0.
        if (s.calForeColor[j].toNumber() == 0)
            s.calForeColor[j] = Value(0);
    }
    m_ctx.settings.assign<&Settings::calFontName, &Settings::calFontSize, &Settings::calForeColor>(
        s);
}

CellLabel *CalendarWindow::columnLabel(int column, int line) const
{
    return line == 0 ? m_headings[size_t(column)] : m_days[size_t(line - 1)][size_t(column)];
}

void CalendarWindow::calendar_calc()
{
    // Nothing in between returns early, so the busy pointer set here is always cleared at the end.
    m_ctx.platform.setBusyPointer(this, true);
    const Settings &s = m_ctx.settings.values();
    std::array<quint32, 7> colours{};
    // The stored column colours are turned into 0x00BBGGRR; buildMonthSheet gets them together
    // with holidayColor and gives each cell its own colour.
    for (size_t c = 0; c < colours.size(); ++c)
        colours[c] = Bgr::fromStored(s.calForeColor[c].toNumber());
    const MonthSheet sheet =
        buildMonthSheet(m_year, m_month, m_ctx.platform.now().date(), s.calLanguage, m_ctx.holidays,
                        m_ctx.holidayLast, colours, s.holidayColor);

    m_title->setText(sheet.title);
    for (int c = 0; c < MonthSheet::columns; ++c)
        m_headings[size_t(c)]->setText(sheet.headings[size_t(c)]);
    for (int r = 0; r < MonthSheet::rows; ++r) {
        for (int c = 0; c < MonthSheet::columns; ++c) {
            const DayCell &cell = sheet.cell(r, c);
            CellLabel *label = m_days[size_t(r)][size_t(c)];
            label->setText(cell.text);
            label->setTextColour(colorFromBgr(cell.colour));
            label->setFramed(cell.framed);
            label->setToolTip(PlainText::toolTip(cell.holidayName));
            // A screen reader hears what the frame and the colour show: today, a holiday.
            QStringList said;
            // The frame marks today's cell.
            if (cell.framed)
                said << u"今日"_s;
            if (!cell.holidayName.isEmpty())
                said << cell.holidayName;
            label->setAccessibleDescription(said.join(u"、"_s));
        }
    }
    // The focus target is chosen again after every fill, because the month's days now stand in
    // other cells.
    chooseFocusDay();
    m_ctx.platform.setBusyPointer(this, false);
}

void CalendarWindow::chooseFocusDay()
{
    CellLabel *chosen = nullptr;
    CellLabel *today = nullptr;
    CellLabel *first = nullptr;
    // The scan covers filled cells only and records an already focused one, today's framed one and
    // the first one; they are preferred in that order.
    for (const auto &week : m_days) {
        for (CellLabel *day : week) {
            if (day->text().isEmpty())
                continue;
            if (day->hasFocus())
                chosen = day;
            if (day->isFramed())
                today = day;
            if (!first)
                first = day;
        }
    }
    chosen = chosen ? chosen : today ? today : first;
    for (const auto &week : m_days) {
        // Only the chosen cell takes Tab focus, so Tab enters the grid at one cell and the arrows
        // move within it.
        for (CellLabel *day : week)
            day->setFocusPolicy(day == chosen ? Qt::TabFocus : Qt::NoFocus);
    }
    // Focus moves only if it is already in the grid, for example when the focused cell turned
    // empty in the new month. A month change from a button elsewhere leaves focus where it is.
    const bool focusInGrid = std::any_of(m_days.begin(), m_days.end(), [](const auto &week) {
        return std::any_of(week.begin(), week.end(),
                           [](const CellLabel *d) { return d->hasFocus(); });
    });
    if (chosen && focusInGrid)
        focusDay(chosen);
}

void CalendarWindow::focusDay(CellLabel *day)
{
    for (const auto &week : m_days) {
        for (CellLabel *d : week)
            d->setFocusPolicy(d == day ? Qt::TabFocus : Qt::NoFocus);
    }
    // The loop above leaves the Tab stop on this cell alone before it takes the focus.
    day->setFocus(Qt::TabFocusReason);
    showHoliday(day);
}

// The tooltip appears at the cell's bottom-left corner in global coordinates.
void CalendarWindow::showHoliday(CellLabel *day)
{
    // The holiday's name, as the tooltip shows it to the mouse.
    if (day->toolTip().isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(day->mapToGlobal(QPoint(0, day->height())), day->toolTip(), day);
}

void CalendarWindow::stepFocusDay(CellLabel *from, int step)
{
    // Finds the from cell's index 0..41 in row order; a cell outside the grid changes nothing.
    int at = -1;
    for (int i = 0; i < 42; ++i) {
        if (m_days[size_t(i / 7)][size_t(i % 7)] == from)
            at = i;
    }
    if (at < 0)
        return;
    const int target = at + step;
    // Inside the grid and on a filled cell the focus simply moves: Left and Right step by 1, Up
    // and Down by 7.
    if (target >= 0 && target < 42 &&
        !m_days[size_t(target / 7)][size_t(target % 7)]->text().isEmpty()) {
        focusDay(m_days[size_t(target / 7)][size_t(target % 7)]);
        return;
    }
    // Past the month's first or last day: the month before or after, at its last or first day.
    const int day = from->text().toInt() + step;
    const QDate shown(m_year, m_month, 1);
    const QDate wanted = shown.addDays(day - 1);
    // When the result is no valid date, the month and the focus stay as they are.
    if (!wanted.isValid())
        return;
    // showMonth refills the grid; the cell whose number is the wanted day then takes the focus.
    showMonth(wanted.year(), wanted.month());
    for (const auto &week : m_days) {
        for (CellLabel *d : week) {
            if (d->text().toInt() == wanted.day() && !d->text().isEmpty())
                focusDay(d);
        }
    }
}

bool CalendarWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *day = qobject_cast<CellLabel *>(watched);
    // Only day cells have this filter, and all other objects go straight to the base class.
    if (!day)
        return QWidget::eventFilter(watched, event);
    const auto step = [](const QKeyEvent *key) {
        // Any modifier except the keypad one cancels the step, so arrows with Shift or Ctrl get
        // their normal handling.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return 0;
        switch (key->key()) {
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
            return -7;
        case Qt::Key_Down:
            return 7;
        default:
            return 0;
        }
    };
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // On a day the arrows move between days; elsewhere they step the months.
        if (step(static_cast<QKeyEvent *>(event)) != 0) {
            // Accepting the override stops the window's arrow shortcuts for this key, so it
            // arrives here as a KeyPress.
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (const int s = step(static_cast<QKeyEvent *>(event)); s != 0) {
            stepFocusDay(day, s);
            // The step is consumed here and never reaches the cell.
            return true;
        }
        break;
    case QEvent::KeyRelease:
        // A tooltip goes at any key's release: the key that brought the focus here (Tab, an
        // arrow) shows it again.
        if (const int key = static_cast<QKeyEvent *>(event)->key();
            day->hasFocus() && (key < Qt::Key_Shift || key > Qt::Key_ScrollLock))
            showHoliday(day);
        break;
    case QEvent::FocusIn:
        // Focus from the mouse, Tab or stepFocusDay shows the holiday name.
        showHoliday(day);
        break;
    case QEvent::FocusOut:
        QToolTip::hideText();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CalendarWindow::updateCaption()
{
    setWindowTitle(PlainText::windowTitle(u" Calendar  "_s + m_ctx.settings.values().titleBarText));
}

void CalendarWindow::applyTitleFont()
{
    const Settings &s = m_ctx.settings.values();
    const size_t j = size_t(titleEntry);
    // Bold and italic are on for any non-zero stored value.
    m_title->setFont(storedFont(s.calFontName[j], s.calFontSize[j], s.calFontBold[j] != 0,
                                s.calFontItalic[j] != 0));
    // Until the next resize the title is drawn at the stored size.
    m_ctx.state.calTitleFontSize = s.calFontSize[j];
    // The signal tells listeners that calTitleFontSize has changed.
    emit m_ctx.calendarFontSizesChanged();
}

void CalendarWindow::applyTitleForeColor()
{
    m_title->setTextColour(
        colorFromBgr(m_ctx.settings.values().calForeColor[size_t(titleEntry)].toNumber()));
}

void CalendarWindow::applyTitleStyle()
{
    applyTitleFont();
    applyTitleForeColor();
}

void CalendarWindow::applyColumnFont(int column)
{
    // Entry 8 and any other index outside the columns are ignored.
    if (column < 0 || column > 6)
        return;
    const Settings &s = m_ctx.settings.values();
    const size_t j = size_t(column);
    const QFont font = storedFont(s.calFontName[j], s.calFontSize[j], s.calFontBold[j] != 0,
                                  s.calFontItalic[j] != 0);
    // A column's font covers its heading and its six day cells.
    for (int line = 0; line < 7; ++line)
        columnLabel(column, line)->setFont(font);
}

void CalendarWindow::applyColumnForeColor(int column)
{
    if (column < 0 || column > 6)
        return;
    const QColor colour =
        colorFromBgr(m_ctx.settings.values().calForeColor[size_t(column)].toNumber());
    // Holiday cells take this colour too until calendar_calc gives them theirs again.
    for (int line = 0; line < 7; ++line)
        columnLabel(column, line)->setTextColour(colour);
}

void CalendarWindow::applyColumnStyle(int column)
{
    applyColumnFont(column);
    applyColumnForeColor(column);
}

void CalendarWindow::applyTitleBackColor()
{
    // keepColour leaves the title's text colour as it is.
    colourControl(m_title, m_ctx.settings.values().calBackColor[0].toNumber(), keepColour);
}

void CalendarWindow::applySheetBackColor()
{
    const double colour = m_ctx.settings.values().calBackColor[1].toNumber();
    // The window and all 49 cells take the sheet colour; the buttons keep the palette
    // createControls gave them.
    colourControl(this, colour, keepColour);
    for (int c = 0; c < 7; ++c)
        for (int line = 0; line < 7; ++line)
            colourControl(columnLabel(c, line), colour, keepColour);
}

void CalendarWindow::setOnTop(bool on)
{
    m_ctx.platform.setTopmost(this, on);
}

void CalendarWindow::showMonth(int year, int month)
{
    // Carry a month outside 1..12 into the year; the year saturates instead of overflowing.
    qint64 y = qint64(year) + (month - 1) / 12;
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    m_year = int(
        std::clamp<qint64>(y, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    m_month = m + 1;
    calendar_calc();
}

void CalendarWindow::onPrevMonth()
{
    // The lowest int year has no earlier month, so the step is ignored.
    if (m_month == 1) {
        if (m_year == std::numeric_limits<int>::min())
            return;
        --m_year;
        m_month = 12;
    } else {
        --m_month;
    }
    calendar_calc();
}

void CalendarWindow::onNextMonth()
{
    // The highest int year has no later month, so the step is ignored.
    if (m_month == 12) {
        if (m_year == std::numeric_limits<int>::max())
            return;
        ++m_year;
        m_month = 1;
    } else {
        ++m_month;
    }
    calendar_calc();
}

void CalendarWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    calendarResize();
}

void CalendarWindow::calendarResize()
{
    // A minimised window keeps its layout as it was.
    if (isMinimized())
        return;
    double left = 0, top = 0, width = 0, height = 0;
    Twips::outerGeometry(this, &left, &top, &width, &height);
    const CalendarLayout layout = calendarLayout(width, height);
    // Below calendarMinimumHeight the layout reports apply as false, and the controls keep their
    // places.
    if (!layout.apply)
        return;

    const TwipsSize screen = m_ctx.platform.screenSize();
    const ScreenSnap snap = keepOnScreen(left, top, width, height, screen.width, screen.height);
    // The window moves only when keepOnScreen snapped an edge, with the twips turned into pixels.
    if (snap.left != left || snap.top != top)
        move(Twips::toPx(snap.left), Twips::toPx(snap.top));

    applyLayout(layout);

    SettingsModel &model = m_ctx.settings;
    // The layout above has drawn these sizes, the headings at their own.
    const QScopedValueRollback writing(m_writingSizes, true);
    // The day size goes to columns 0..6 and to entry 8, all items. The title's size goes only to
    // the shared state, and the headings' size is not stored at all.
    for (int c = 0; c < 7; ++c)
        model.set<&Settings::calFontSize>(c, qint16(layout.dayFontSize));
    model.set<&Settings::calFontSize>(8, qint16(layout.dayFontSize));
    m_ctx.state.calTitleFontSize = layout.titleFontSize;
    emit m_ctx.calendarFontSizesChanged();
}

void CalendarWindow::applyLayout(const CalendarLayout &layout)
{
    for (QPushButton *b : {m_prev, m_next})
        setPointSize(b, layout.buttonFontSize);
    Twips::setGeometry(m_prev, layout.prevLeft, layout.buttonTop, layout.buttonSide,
                       layout.buttonSide);
    Twips::setGeometry(m_next, layout.nextLeft, layout.buttonTop, layout.buttonSide,
                       layout.buttonSide);

    Twips::setGeometry(m_title, 0, 0, layout.titleWidth, layout.titleHeight);
    setPointSize(m_title, layout.titleFontSize);

    for (int c = 0; c < 7; ++c) {
        for (int line = 0; line < 7; ++line) {
            CellLabel *label = columnLabel(c, line);
            Twips::setGeometry(label, layout.cellLeft(c), layout.lineTop(line), layout.cellWidth,
                               layout.cellHeight);
            setPointSize(label, line == 0 ? layout.headingFontSize : layout.dayFontSize);
        }
    }
}

void CalendarWindow::storeBounds()
{
    SettingsModel &model = m_ctx.settings;
    WindowPlace place;
    Twips::outerGeometry(this, &place.left, &place.top, &place.width, &place.height);
    // A window dragged off the screen is stored where the next opening can reach it.
    place = WindowPlaces::reachable(place, m_ctx.platform.screenSize(), calendarSizeRule);
    if (m_ctx.platform.canPlaceWindows()) { // native Wayland tells no place
        model.set<&Settings::calLeft>(place.left);
        model.set<&Settings::calTop>(place.top);
    }
    // The size is stored on every platform, even where the place cannot be read.
    model.set<&Settings::calWidth>(place.width);
    model.set<&Settings::calHeight>(place.height);
}

void CalendarWindow::closeEvent(QCloseEvent *event)
{
    // While the program is ending, this handler neither stores the bounds nor clears the shown
    // flag.
    if (!m_ctx.state.ending) {
        storeBounds();
        m_ctx.state.calendarShown = 0;
    }
    event->accept();
}
