#include "configwindow.h"

#include "appcontext.h"
#include "calendarpage.h"
#include "clockformatpage.h"
#include "colours.h"
#include "configenv.h"
#include "displayitemspage.h"
#include "dstinfopage.h"
#include "mainwindowops.h"
#include "memofilepage.h"
#include "optiongroup.h"
#include "pagelayout.h"
#include "pictures.h"
#include "platform.h"
#include "storedfont.h"
#include "tabcontrol.h"
#include "titlebiopage.h"
#include "todayswordpage.h"
#include "twips.h"
#include "versionpage.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QTabBar>

namespace {

// The tab control's place; the client area leaves the same margin on the far sides.
constexpr double tabLeft = 45;
constexpr double tabTop = 45;
constexpr double tabWidth = 7485;
constexpr double tabHeight = 4380;
constexpr double tabStrip = 300;
constexpr double clientWidth = tabLeft + tabWidth + tabLeft;
constexpr double clientHeight = tabTop + tabHeight + tabTop;

} // namespace

QPointF configWindowPosition(double screenWidth, double screenHeight)
{
    return {(screenWidth - configOuterWidth) / 3, (screenHeight - configOuterHeight) / 3};
}

ConfigWindow::ConfigWindow(AppContext &ctx, SettingsLinks links, QWidget *parent)
    // A dialog-type window: with the main window as parent it stays above it (transient for it).
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_ctx(ctx), m_links(std::move(links)), m_env(new ConfigEnv{m_ctx, m_links, this})
{
    buildFrame();
    connectSignals();
    fill();
}

ConfigWindow::~ConfigWindow()
{
    // The pages hold a reference to the environment: they go first.
    delete m_tabs;
}

void ConfigWindow::buildFrame()
{
    setWindowTitle(QStringLiteral("TamoTime設定"));
    setWindowIcon(programIcon());
    setFont(storedFont(QStringLiteral("ＭＳ Ｐゴシック"), PageLayout::defaultPoints));
    // Buttons and the tab strip share the window's grey, as on a classic desktop; the texts
    // are set with it, so a dark desktop scheme keeps them readable.
    setPalette(classicPalette(colorFromBgr(Bgr::grey)));
    setAutoFillBackground(true);
    setFixedSize(Twips::toPx(clientWidth), Twips::toPx(clientHeight));

    m_tabs = new TabControl(tabStrip, this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    Twips::setGeometry(m_tabs, tabLeft, tabTop, tabWidth, tabHeight);

    ConfigEnv &env = *m_env;
    m_displayItems = new DisplayItemsPage(env, m_tabs);
    m_todaysWord = new TodaysWordPage(env, m_tabs);
    m_clockFormat = new ClockFormatPage(env, m_tabs);
    m_memoFile = new MemoFilePage(env, m_tabs);
    m_titleBio = new TitleBioPage(env, m_tabs);
    m_dstInfo = new DstInfoPage(env, m_tabs);
    m_calendar = new CalendarPage(env, m_tabs);
    m_version = new VersionPage(env, m_tabs);
    m_tabs->addPage(m_displayItems, QStringLiteral("表示項目"));
    m_tabs->addPage(m_todaysWord, QStringLiteral("今日の言葉"));
    m_tabs->addPage(m_clockFormat, QStringLiteral("時計書式"));
    m_tabs->addPage(m_memoFile, QStringLiteral("ﾒﾓﾌｧｨﾙ"));
    m_tabs->addPage(m_titleBio, QStringLiteral("ﾀｲﾄﾙ･Bio"));
    m_tabs->addPage(m_dstInfo, QStringLiteral("夏時情報"));
    m_tabs->addPage(m_calendar, QStringLiteral("ｶﾚﾝﾀﾞｰ"));
    m_tabs->addPage(m_version, QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    m_tabs->setCurrentIndex(TitleBio);

    // Escape closes the window as its close box does; Ctrl+PgDn / Ctrl+Tab and Ctrl+PgUp /
    // Ctrl+Shift+Tab turn its pages, from any control.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);
    const auto turn = [this](int step) {
        setCurrentPage((currentPage() + step + PageCount) % PageCount);
        m_tabs->tabBar()->setFocus(Qt::ShortcutFocusReason); // the arrows go on from there
    };
    for (const QKeySequence &next :
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)})
        connect(new QShortcut(next, this), &QShortcut::activated, this, [turn] { turn(1); });
    for (const QKeySequence &previous : {QKeySequence(Qt::CTRL | Qt::Key_PageUp),
                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)})
        connect(new QShortcut(previous, this), &QShortcut::activated, this, [turn] { turn(-1); });
}

void ConfigWindow::connectSignals()
{
    connect(&m_ctx, &AppContext::rowEdited, this, &ConfigWindow::onRowEdited);
    connect(&m_ctx, &AppContext::autoDstSwitchedOff, this, &ConfigWindow::onAutoDstSwitchedOff);
    // Summer time is decided again at each city's switch: the captions follow both ways.
    connect(&m_ctx, &AppContext::dstDetermined, this, &ConfigWindow::colourCityCaptions);
    connect(m_displayItems, &DisplayItemsPage::secondsChanged, this, &ConfigWindow::time_para_disp);
    connect(m_clockFormat, &ClockFormatPage::autoDstShown, m_displayItems,
            &DisplayItemsPage::selectAutoDst);
}

void ConfigWindow::fill()
{
    const TwipsSize screen = m_ctx.platform.screenSize();
    const QPointF at = configWindowPosition(screen.width, screen.height);
    move(Twips::toPx(at.x()), Twips::toPx(at.y()));

    // Each selection runs its option's action: the main window, the calendar and the
    // always-on-top states follow the record again.
    m_displayItems->selectFromRecord();
    m_calendar->selectFromRecord();
    m_titleBio->selectFromRecord();
    m_clockFormat->selectEditRow(m_ctx.state.editRow);

    time_para_disp();
    m_displayItems->fill();
    m_memoFile->fill();
    colourCityCaptions();
    m_version->fill();
    m_clockFormat->fillSampleColors();
    m_titleBio->fill();
    m_todaysWord->fill();
    m_clockFormat->fillFontLabels();
    m_dstInfo->fill();
    m_calendar->fill();
    // The layout is sized for fonts with tight line spacing; others (Noto CJK) get the room
    // they need.
    for (int i = 0; i < m_tabs->count(); ++i)
        PageLayout::growToFit(m_tabs->page(i));
}

void ConfigWindow::colourCityCaptions()
{
    for (int c = 1; c <= 5; ++c)
        m_clockFormat->setCityRed(c, m_ctx.settings.world().cityDstActive[size_t(c)] == 1);
    m_clockFormat->colourZoneName();
}

void ConfigWindow::onRowEdited(int row)
{
    m_clockFormat->selectEditRow(row);
    m_clockFormat->selectCity(
        m_ctx.settings.values().rowCity[size_t(OptionGroup::clampIndex(row, 3))].toInt());
}

void ConfigWindow::onAutoDstSwitchedOff(int row)
{
    m_displayItems->selectAutoDst(0);
    m_clockFormat->selectEditRow(row);
}

void ConfigWindow::time_para_disp()
{
    m_clockFormat->time_para_disp();
}

int ConfigWindow::currentPage() const
{
    return m_tabs->currentIndex();
}

void ConfigWindow::setCurrentPage(int page)
{
    m_tabs->setCurrentIndex(page);
}

void ConfigWindow::closeEvent(QCloseEvent *event)
{
    // At the program's end nothing is taken over from the text boxes.
    if (!m_ctx.state.ending) {
        m_ctx.state.settingsShown = 0;
        m_titleBio->takeOverOnClose();
    }
    event->accept();
}
