#include "timemain.h"

#include "appcontext.h"
#include "clockrow.h"
#include "colours.h"
#include "companions.h"
#include "endsave.h"
#include "focusmark.h"
#include "greeting.h"
#include "holidayfile.h"
#include "lineends.h"
#include "memopad.h"
#include "picturebutton.h"
#include "pictures.h"
#include "plaintext.h"
#include "platform.h"
#include "programfiles.h"
#include "recoveryfile.h"
#include "secondtick.h"
#include "settingsfile.h"
#include "storedfont.h"
#include "todayswordfile.h"
#include "twips.h"
#include "worldclock.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

TimeMain::TimeMain(AppContext &ctx, CompanionWindows &companions, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_companions(companions), m_geo(MainLayout::designGeometry())
{
    setWindowTitle(u"Tamo Time Main"_s);
    // No font here: finding one starts the font system, most of start-up, and that waits until
    // the window is on the screen (startUp).
    createControls();
    createTimers();
    followSettings();
    createKeys();
    applyGeometry();
}

TimeMain::~TimeMain() = default;

void TimeMain::createControls()
{
    const std::array<QString, 3> rowNames{u"上段の時計"_s, u"中段の時計"_s, u"下段の時計"_s};
    for (size_t k = 0; k < 3; ++k) {
        auto *row = new ClockRow(u"time%1"_s.arg(k + 1), this);
        row->setObjectName(u"Label1_%1"_s.arg(k));
        row->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        row->setLineWidth(1);
        row->setAutoFillBackground(true);
        // The caption itself is the accessible name, so a screen reader reads the time.
        row->setAccessibleDescription(rowNames[k]);
        row->installEventFilter(this);
        m_rows[k] = row;
    }

    m_button = new QPushButton(this);
    m_button->setObjectName(u"Command1"_s);
    m_button->setAccessibleName(u"設定"_s);
    m_button->setToolTip(u"設定（右クリックで表示の折りたたみ）"_s);
    m_button->setAutoFillBackground(true);
    {
        // Only the face is black: the edge keeps the window's colour, so the focus mark shows.
        QPalette pal = m_button->palette();
        pal.setColor(QPalette::Button, Qt::black);
        m_button->setPalette(pal);
    }
    m_button->installEventFilter(this);
    FocusMark::install(m_button);
    connect(m_button, &QPushButton::clicked, this, &TimeMain::onSettingsButtonClick);

    for (size_t k = 0; k < 3; ++k) {
        auto *indicator = new PictureButton(this);
        indicator->setObjectName(u"Image1_%1"_s.arg(k));
        indicator->setPicture(Art::NormalTime, 0);
        indicator->setAccessibleName(std::array{u"上段"_s, u"中段"_s, u"下段"_s}[k] +
                                     u" 通常時間"_s);
        connect(indicator, &PictureButton::clicked, this, [this, k] { onIndicatorClick(int(k)); });
        m_indicators[k] = indicator;
    }
    m_mascot = new PictureButton(this);
    m_mascot->setObjectName(u"Image4"_s);
    m_mascot->setPicture(Art::Mascot, 0);
    m_mascot->setAccessibleName(u"バイオリズム"_s);
    connect(m_mascot, &PictureButton::clicked, this, &TimeMain::onBioPictureClick);

    m_animation = new PictureButton(this);
    m_animation->setObjectName(u"Image5"_s);
    m_animation->setPicture(Art::Frame, 0);
    m_animation->setAccessibleName(u"カレンダー"_s);
    connect(m_animation, &PictureButton::clicked, this, &TimeMain::onCalendarPictureClick);
}

void TimeMain::makePanels()
{
    if (m_pad)
        return;
    // A text box lays out its empty page as it is made, and that first layout starts the font
    // system: the panels are made once the window is on the screen, by the first layout.
    m_wordPanel = new QPlainTextEdit(this);
    m_wordPanel->setObjectName(u"Text2"_s);
    m_wordPanel->setAccessibleName(u"今日の言葉"_s);
    m_wordPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wordPanel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The program writes the panel: no caret, and Tab passes it by (a click still selects).
    m_wordPanel->setReadOnly(true);
    m_wordPanel->setFocusPolicy(Qt::ClickFocus);
    m_wordPanel->viewport()->installEventFilter(this);
    colourControl(m_wordPanel, Bgr::white, Bgr::black);

    m_pad = new MemoPad(m_ctx, this);
    connect(m_pad, &MemoPad::pageChanged, this, &TimeMain::memoPageChanged);
    for (int k = 0; k < 2; ++k) {
        m_pad->box(k)->viewport()->installEventFilter(this);
        // Tab leaves a memo page, as in the classic text box, instead of typing a tab character.
        m_pad->box(k)->setTabChangesFocus(true);
    }
    // Made after the controls on their right, yet beneath them (the pictures' focus marks reach
    // over the panels' edges) and before them in the Tab order, as they stand on the screen.
    m_wordPanel->stackUnder(m_button);
    setTabOrder(m_rows[2], m_wordPanel);
    for (int k = 0; k < 2; ++k) {
        m_pad->box(k)->stackUnder(m_button);
        setTabOrder(k == 0 ? m_wordPanel : m_pad->box(0), m_pad->box(k));
    }
    setTabOrder(m_pad->box(1), m_button);
    applyGeometry();
}

void TimeMain::createTimers()
{
    // One wake-up a second, on the second, serves the rows, the panel, the animation and the
    // mascot: fewer wake-ups than three timers, and nothing drifts against the shown seconds.
    m_tick = new SecondTick(m_ctx.platform, this);
    connect(m_tick, &SecondTick::ticked, this, &TimeMain::onSecond);
}

void TimeMain::startUp()
{
    SettingsModel &model = m_ctx.settings;
    model.set<&Settings::appFolder>(m_ctx.platform.programFolder());
    loadSettings(m_ctx);
    storePlace(model.values());
    loadTodaysWord(m_ctx);
    loadHolidays(m_ctx);
    initCityTable(model);
    const Settings &s = model.values();
    m_ctx.state.currentMemoPage = 0;
    m_ctx.state.panelsExpanded = 1;
    updateCaption();
    if (s.mainOnTop.toNumber() == 1)
        setMainTopmost(true);
    // The windows that open by themselves go on the screen before the main one, which then
    // stands in front of them with the keyboard focus.
    if (s.calAutoOpen.toNumber() == 1) {
        m_companions.calendarWindow()->show();
        m_ctx.state.calendarShown = 1;
    }
    if (s.bioAutoOpen == 1) {
        m_companions.bioWindow()->show();
        m_ctx.state.bioShown = 1;
    }
    // Then the main window, at the place and size it closed with (fitted to the fonts then):
    // the fonts are most of start-up, and finding them need not keep the window away. Nothing
    // is drawn before the event loop runs, so the first frame still shows everything below.
    m_fitHeld = true;
    setWindowGeometryTwips(s.mainLeft.toNumber(), s.mainTop.toNumber(), s.mainWidth.toNumber(),
                           s.mainHeight);
    show();
    m_fitHeld = false;
    setFont(storedFont(u"ＭＳ Ｐゴシック"_s, 12));
    determineDst();
    renderClockRows();
    for (int k = 0; k < 3; ++k) {
        m_geo.rows[size_t(k)].left = 0;
        applyRowFont(k);
        applyRowColors(k);
    }
    // The fonts before the texts, so each text is laid out once, in the font it is shown in.
    // Bold and italic of the panels follow only when the user picks a font.
    makePanels();
    m_wordPanel->setFont(storedFont(s.itemFontName[3].toText(), s.itemFontSize[3].toNumber()));
    m_pad->setFont(storedFont(s.itemFontName[4].toText(), s.itemFontSize[4].toNumber()));
    m_geo.wordPanel.left = 0;
    m_geo.memo[0].left = 0;
    m_geo.memo[1].left = 0;
    m_memoVisible = {true, false};
    // The word panel opens at the height every later showing gives it (the settings window,
    // an unfold), so a session that only opens those stores the height it read.
    m_geo.wordPanel.height = MainLayout::wordPanelHeight;
    applyGeometry();
    applyMainLayout();
    setWindowGeometryTwips(s.mainLeft.toNumber(), s.mainTop.toNumber(), s.mainWidth.toNumber(),
                           s.mainHeight);
    m_ctx.state.memoHeight =
        s.memoShow[0].toNumber() == 0 ? MainLayout::memoMinimum : m_geo.memo[0].height;
    m_pad->showLoadedPages();
    KAKUGEN_DISP();
    scrollFrontMemo(m_ctx.memoTodayLine);
    focusFirstControl();
    m_tick->start();
}

void TimeMain::closeEvent(QCloseEvent *event)
{
    // Only the user's own close box may hide the window to the panel icon, and only when they
    // chose so; every other ending (logout, a signal, the display gone, 終了) goes on below.
    const Settings &s = m_ctx.settings.values();
    if (event->spontaneous() && !m_unattended && !m_closed && s.trayIconOn == 1 &&
        s.closeToTray == 1 && m_ctx.platform.trayAvailable()) {
        event->ignore();
        hide();
        return;
    }
    // Closing cannot be refused: whatever asked, the settings are stored and the program ends.
    event->accept();
    closeSequence();
}

void TimeMain::quit()
{
    // Through close(), as the close box goes: the other windows store their bounds first.
    close();
}

void TimeMain::closeSequence()
{
    if (m_closed)
        return;
    m_closed = true;
    saveAtEnd();
    m_companions.closeAll();
    QCoreApplication::quit();
}

void TimeMain::saveAtEnd()
{
    if (!m_endSave) {
        m_tick->stop();
        if (m_pad)
            m_pad->stopAutosave();
        storeWindowPlace();
        m_endSave = std::make_unique<EndSave>(m_ctx, m_ctx.memo.pagesToSave());
    }
    m_endSave->run([this] { return !m_unattended; });
    const QList<UnsavedFile> unsaved = m_endSave->takeUnsaved();
    if (!unsaved.isEmpty())
        RecoveryFile::write(unsaved, m_ctx.platform.now());
}

void TimeMain::storeWindowPlace()
{
    if (!normalState() || m_ctx.state.panelsExpanded != 1)
        return;
    Settings s = m_ctx.settings.values();
    // Under native Wayland pos() is not the window's place: keep the stored one.
    if (m_ctx.platform.canPlaceWindows()) {
        s.mainTop = pos().y() == Twips::toPx(m_outerTop) ? m_outerTop : Twips::fromPx(pos().y());
        s.mainLeft = pos().x() == Twips::toPx(m_outerLeft) ? m_outerLeft : Twips::fromPx(pos().x());
    }
    s.mainWidth = m_geo.windowWidth;
    s.mainHeight = toInt16(m_geo.windowHeight);
    storePlace(s);
}

void TimeMain::storePlace(Settings place)
{
    // A window dragged off the screen is stored where the next start can reach it.
    MainLayout::keepReachable(place, m_ctx.platform.screenSize());
    m_ctx.settings.assign<&Settings::mainLeft, &Settings::mainTop, &Settings::mainWidth,
                          &Settings::mainHeight>(place);
}

void TimeMain::changeEvent(QEvent *event)
{
    // Typing reaches its file when the user turns to another window or minimises this one.
    // Queued, so a message about a failed save never opens inside the window system's event.
    const bool deactivated = event->type() == QEvent::ActivationChange && !isActiveWindow();
    const bool minimised = event->type() == QEvent::WindowStateChange && isMinimized();
    if ((deactivated || minimised) && !m_closed && m_pad)
        QMetaObject::invokeMethod(m_pad, &MemoPad::saveChanged, Qt::QueuedConnection);
    QWidget::changeEvent(event);
}

bool TimeMain::normalState() const
{
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void TimeMain::updateCaption()
{
    const QString caption = PlainText::windowTitle(programBanner.toString() + u"  "_s +
                                                   m_ctx.settings.values().titleBarText);
    if (windowTitle() != caption)
        setWindowTitle(caption);
}

void TimeMain::applyRowColors(int row)
{
    if (row < 0 || row > 2)
        return;
    const Settings &s = m_ctx.settings.values();
    colourControl(m_rows[size_t(row)], s.rowBackColor[size_t(row)].toNumber(),
                  s.itemForeColor[size_t(row)].toNumber());
}

void TimeMain::applyRowFont(int row)
{
    const Settings &s = m_ctx.settings.values();
    const size_t k = size_t(row);
    m_rows[k]->setFont(
        storedFont(s.itemFontName[k].toText(), MainLayout::sanitizedFontSize(s.itemFontSize[k]),
                   s.itemFontBold[k].toNumber() != 0, s.itemFontItalic[k].toNumber() != 0));
}

void TimeMain::applyPanelFont(int item)
{
    const Settings &s = m_ctx.settings.values();
    if (item != 3 && item != 4)
        return;
    const size_t k = size_t(item);
    const QFont font =
        storedFont(s.itemFontName[k].toText(), s.itemFontSize[k].toNumber(),
                   s.itemFontBold[k].toNumber() != 0, s.itemFontItalic[k].toNumber() != 0);
    if (item == 3) {
        m_wordPanel->setFont(font);
    } else {
        m_pad->setFont(font);
    }
}

void TimeMain::KAKUGEN_DISP()
{
    KAKUGEN_DISP(m_ctx.platform.now());
}

void TimeMain::KAKUGEN_DISP(const QDateTime &now)
{
    // The greeting and the day and week numbers follow the computer's own local time. The text
    // depends on the minute and the word alone: within a minute there is nothing to build.
    const QString word = m_ctx.todaysWord.toText();
    const qint64 minute =
        now.date().toJulianDay() * 1440 + now.time().hour() * 60 + now.time().minute();
    const bool typedOver = m_wordPanel->document()->isModified();
    if (minute == m_panelMinute && word == m_panelWord && !typedOver)
        return;
    m_panelMinute = minute;
    m_panelWord = word;
    const QString text = panelText(now, word);
    // Put only a changed text, so the reader's scroll position and selection stay; a text the
    // user typed over is put back.
    if (text == m_panelShown && !typedOver)
        return;
    m_panelShown = text;
    m_wordPanel->setPlainText(LineEnds::toWidget(text));
    m_wordPanel->document()->setModified(false);
}

void TimeMain::onSecond(const QDateTime &now)
{
    clockTick(now);
    ++m_secondsRun;
    if (m_secondsRun % 2 == 0)
        advanceAnimation();
    if (m_secondsRun % 60 == 0)
        onMascotTick();
    emit secondShown(now);
}

void TimeMain::clockTick(const QDateTime &now)
{
    refreshOnNewDay(now);
    KAKUGEN_DISP(now);
    // A city's summer time begins or ends at its own instant, not at a midnight.
    if (!dstDecisionHolds(m_ctx.settings.world(), now))
        determineDst(now);
    renderClockRows(now);
}

void TimeMain::advanceAnimation()
{
    m_animFrame = (m_animFrame + 1) % 10;
    m_animation->setPicture(Art::Frame, m_animFrame);
}

void TimeMain::refreshOnNewDay(const QDateTime &now)
{
    if (dayOfYear(now.date()) != m_ctx.todaysWordDay.toInt())
        dailyRefresh(now);
}

void TimeMain::onMascotTick()
{
    double r = m_ctx.platform.random();
    if (!(r >= 0 && r < 1))
        r = 0;
    m_mascotIndex = int(std::lround(r * 10)) % 5;
    m_mascot->setPicture(Art::Mascot, m_mascotIndex);
}
