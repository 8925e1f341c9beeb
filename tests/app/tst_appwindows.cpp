// Start-up builds the main window only: the settings, calendar and biorhythm windows (and so
// their pages, pickers and dialogs) are made the first time they are asked for.
#include "appwindows.h"
#include "controls.h"
#include "fakeplatform.h"

#include "appcontext.h"
#include "biowindow.h"
#include "calendarwindow.h"
#include "configwindow.h"
#include "storedfont.h"
#include "timemain.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

template <typename T> int alive()
{
    int count = 0;
    for (QWidget *w : QApplication::allWidgets())
        count += qobject_cast<T *>(w) ? 1 : 0;
    return count;
}

} // namespace

class TestAppWindows final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installJapaneseFontSubstitutes(); }
    void otherWindowsWaitUntilAskedFor();
};

void TestAppWindows::otherWindowsWaitUntilAskedFor()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FakePlatform platform;
    platform.folder = dir.path();
    platform.clock = QDateTime(QDate(2001, 10, 8), QTime(13, 5, 9));
    AppContext ctx(platform);
    AppWindows windows(ctx);
    TimeMain main(ctx, windows);
    windows.setMainWindow(&main);
    main.startUp(); // the shipped defaults: neither the calendar nor the chart opens by itself
    QVERIFY(main.isVisible());
    QCOMPARE(alive<ConfigWindow>(), 0);
    QCOMPARE(alive<CalendarWindow>(), 0);
    QCOMPARE(alive<BioWindow>(), 0);

    control<QPushButton>(&main, "Command1")->click();
    QCOMPARE(alive<ConfigWindow>(), 1);
    QTRY_VERIFY(windows.config()->isVisible());
    QCOMPARE(alive<CalendarWindow>(), 0);
    QCOMPARE(alive<BioWindow>(), 0);
}

QTEST_MAIN(TestAppWindows)
#include "tst_appwindows.moc"
