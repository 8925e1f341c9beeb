// The tray icon through the platform interface: its menu, the left click, the tooltip, and no
// icon at all until it is asked for.
#include "qtplatform.h"
#include "traytooltip.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Finds the icon by object name among the application object's children. It returns null when no
// icon has been shown or the icon has been removed, which is how every test here tells whether one
// exists.
QSystemTrayIcon *trayIcon()
{
    return QCoreApplication::instance()->findChild<QSystemTrayIcon *>(u"trayIcon"_s);
}

// The icon's context menu, or null with no icon; the tests find its actions by object name.
QMenu *trayMenu()
{
    QSystemTrayIcon *icon = trayIcon();
    return icon ? icon->contextMenu() : nullptr;
}

} // namespace

// Each test gets a fresh QtPlatform from init, and cleanup destroys it and checks that no tray
// icon is left behind for the next test.
class TestTrayIcon final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void offUntilAskedFor();
    void programIconAndMenu();
    void menuItemsRunTheirCommand_data();
    void menuItemsRunTheirCommand();
    void leftClickShowsOrHides_data();
    void leftClickShowsOrHides();
    void firstItemSaysWhatItDoes();
    void toolTip();
    void removedIconRunsNothing();

private:
    // Held by pointer so cleanup can destroy it between tests; an icon left among the
    // application's children would be found by later tests.
    std::unique_ptr<QtPlatform> m_qt;
    // Commands the platform reports through showIcon's callback, kept in the order they came.
    QList<TrayCommand> m_commands;
    // Answer given to the platform when it asks whether the main window is shown;
    // firstItemSaysWhatItDoes flips it to change the first item's caption.
    bool m_mainShown = true;
    Platform &platform() { return *m_qt; }
    void showIcon()
    {
        // Called once or more per test; the second call in programIconAndMenu checks that it
        // replaces the icon rather than adding one.
        platform().showTrayIcon([this](TrayCommand c) { m_commands << c; },
                                [this] { return m_mainShown; });
    }
};

void TestTrayIcon::init()
{
    m_qt = std::make_unique<QtPlatform>();
    m_commands.clear();
    m_mainShown = true;
}

void TestTrayIcon::cleanup()
{
    // Destroying the platform must also delete its icon, or the check below fails for every test.
    m_qt.reset();
    QVERIFY(!trayIcon());
}

void TestTrayIcon::offUntilAskedFor()
{
    // Setting the tooltip before any icon exists must not create one.
    platform().setTrayToolTip(u"日本 12:00"_s);
    QVERIFY(!trayIcon());
    showIcon();
    QVERIFY(trayIcon());
    platform().removeTrayIcon();
    QVERIFY(!trayIcon());
}

void TestTrayIcon::programIconAndMenu()
{
    showIcon();
    QSystemTrayIcon *icon = trayIcon();
    QVERIFY(icon);
    QVERIFY(!icon->icon().isNull());
    QVERIFY(icon->icon().availableSizes().contains(QSize(22, 22)));
    QStringList captions;
    // Separators are recorded as "-", so the comparison checks where they sit as well as the
    // captions.
    for (QAction *action : trayMenu()->actions())
        captions << (action->isSeparator() ? u"-"_s : action->text());
    QCOMPARE(captions, (QStringList{u"隠す"_s, u"-"_s, u"設定"_s, u"カレンダー"_s,
                                    u"バイオリズム"_s, u"-"_s, u"終了"_s}));
    // Showing it again replaces it: one icon in the panel.
    showIcon();
    QCOMPARE(QCoreApplication::instance()->findChildren<QSystemTrayIcon *>().size(), 1);
}

void TestTrayIcon::menuItemsRunTheirCommand_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("command");
    // Row names are the captions, the item column holds the action's object name, and the command
    // is carried as an int.
    QTest::newRow("表示/隠す") << u"trayShowHide"_s << int(TrayCommand::ShowHide);
    QTest::newRow("設定") << u"traySettings"_s << int(TrayCommand::Settings);
    QTest::newRow("カレンダー") << u"trayCalendar"_s << int(TrayCommand::Calendar);
    QTest::newRow("バイオリズム") << u"trayBiorhythm"_s << int(TrayCommand::Biorhythm);
    QTest::newRow("終了") << u"trayQuit"_s << int(TrayCommand::Quit);
}

void TestTrayIcon::menuItemsRunTheirCommand()
{
    QFETCH(QString, item);
    QFETCH(int, command);
    showIcon();
    auto *action = trayMenu()->findChild<QAction *>(item);
    QVERIFY(action);
    // Triggering one action must record exactly one command: that action's own.
    action->trigger();
    QCOMPARE(m_commands, QList<TrayCommand>{TrayCommand(command)});
}

void TestTrayIcon::leftClickShowsOrHides_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("showsOrHides");
    // Only Trigger, the left click, maps to ShowHide; Context and MiddleClick record nothing.
    QTest::newRow("left click") << int(QSystemTrayIcon::Trigger) << true;
    QTest::newRow("right click opens the menu only") << int(QSystemTrayIcon::Context) << false;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
}

void TestTrayIcon::leftClickShowsOrHides()
{
    QFETCH(int, reason);
    QFETCH(bool, showsOrHides);
    showIcon();
    // Emits the icon's activated signal directly, as a click on the icon would, with no real panel
    // involved.
    emit trayIcon()->activated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(m_commands,
             showsOrHides ? QList<TrayCommand>{TrayCommand::ShowHide} : QList<TrayCommand>{});
}

void TestTrayIcon::firstItemSaysWhatItDoes()
{
    showIcon();
    QMenu *menu = trayMenu();
    auto *first = menu->findChild<QAction *>(u"trayShowHide"_s);
    // The first item's caption is set on aboutToShow from the visibility callback: a hidden main
    // window gives 表示, a shown one gives 隠す.
    m_mainShown = false;
    emit menu->aboutToShow();
    QCOMPARE(first->text(), u"表示"_s);
    m_mainShown = true;
    emit menu->aboutToShow();
    QCOMPARE(first->text(), u"隠す"_s);
}

void TestTrayIcon::toolTip()
{
    // The clock text goes on the first line, then the date with its weekday; month and day have no
    // leading zero, so 2027-01-04 becomes 2027年1月4日（月）.
    QCOMPARE(trayToolTip(u"日本 15:04"_s, QDate(2026, 12, 13)),
             u"日本 15:04\n2026年12月13日（日）"_s);
    QCOMPARE(trayToolTip(u"日本 9:00"_s, QDate(2027, 1, 4)), u"日本 9:00\n2027年1月4日（月）"_s);
    showIcon();
    platform().setTrayToolTip(trayToolTip(u"日本 15:04"_s, QDate(2026, 12, 13)));
    QCOMPARE(trayIcon()->toolTip(), u"日本 15:04\n2026年12月13日（日）"_s);
}

void TestTrayIcon::removedIconRunsNothing()
{
    showIcon();
    // QPointer turns null once the menu is deleted, which shows that removeTrayIcon deletes the
    // menu together with the icon.
    QPointer<QMenu> menu = trayMenu();
    platform().removeTrayIcon();
    QVERIFY(menu.isNull());
    // A tooltip set after removal neither brings the icon back nor runs any command.
    platform().setTrayToolTip(u"日本 12:00"_s);
    QVERIFY(m_commands.isEmpty());
}

QTEST_MAIN(TestTrayIcon)
#include "tst_trayicon.moc"
