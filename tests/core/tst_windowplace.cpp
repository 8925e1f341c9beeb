// Stored window places brought back where the user can reach them.
#include "windowplace.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(WindowPlace)

namespace {

// 1024 x 768 pixels at 15 twips per pixel; the calendar's own rule.
constexpr TwipsSize screen{15360, 11520};
constexpr WindowSizeRule rule{1800, 1350, 3630, 2715};
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestWindowPlace final : public QObject
{
    Q_OBJECT

private slots:
    void reachable_data();
    void reachable();
    void tinyScreen();
    void reachablePlaceIsKept();
    void keepReachableWritesOnlyWhatMoved();
};

void TestWindowPlace::reachable_data()
{
    QTest::addColumn<WindowPlace>("stored");
    QTest::addColumn<WindowPlace>("expected");

    QTest::newRow("on screen") << WindowPlace{1500, 1500, 4620, 3045}
                               << WindowPlace{1500, 1500, 4620, 3045};
    QTest::newRow("at the origin")
        << WindowPlace{0, 0, 3630, 2715} << WindowPlace{0, 0, 3630, 2715};
    QTest::newRow("filling the screen")
        << WindowPlace{0, 0, 15360, 11520} << WindowPlace{0, 0, 15360, 11520};
    // The file of the report: the window stood at -10000 px and was one pixel wide.
    QTest::newRow("far negative, one pixel")
        << WindowPlace{-150000, -150000, 15, 15} << WindowPlace{0, 0, 3630, 2715};
    QTest::newRow("all zero") << WindowPlace{0, 0, 0, 0} << WindowPlace{0, 0, 3630, 2715};
    QTest::newRow("negative size")
        << WindowPlace{1500, 1500, -4000, -3000} << WindowPlace{1500, 1500, 3630, 2715};
    QTest::newRow("just below the minimum")
        << WindowPlace{1500, 1500, 1799, 1349} << WindowPlace{1500, 1500, 3630, 2715};
    QTest::newRow("the minimum") << WindowPlace{1500, 1500, 1800, 1350}
                                 << WindowPlace{1500, 1500, 1800, 1350};
    QTest::newRow("huge") << WindowPlace{1e12, 1e12, 1e12, 1e12}
                          << WindowPlace{15360 - 3630, 11520 - 2715, 3630, 2715};
    QTest::newRow("wider than the screen")
        << WindowPlace{0, 0, 15361, 3000} << WindowPlace{0, 0, 3630, 3000};
    QTest::newRow("not numbers") << WindowPlace{notANumber, infinity, notANumber, -infinity}
                                 << WindowPlace{0, 0, 3630, 2715};
    // Partly off the screen but still easy to grab: left where the user put it.
    QTest::newRow("half beyond the left edge")
        << WindowPlace{-2000, 1500, 4000, 3000} << WindowPlace{-2000, 1500, 4000, 3000};
    QTest::newRow("grab margin left at the left")
        << WindowPlace{-2500, 1500, 4000, 3000} << WindowPlace{-2500, 1500, 4000, 3000};
    QTest::newRow("too little left at the left")
        << WindowPlace{-2501, 1500, 4000, 3000} << WindowPlace{0, 1500, 4000, 3000};
    QTest::newRow("grab margin left at the right")
        << WindowPlace{13860, 1500, 4000, 3000} << WindowPlace{13860, 1500, 4000, 3000};
    QTest::newRow("too little left at the right")
        << WindowPlace{13861, 1500, 4000, 3000} << WindowPlace{11360, 1500, 4000, 3000};
    QTest::newRow("beyond the right edge")
        << WindowPlace{40000, 1500, 4000, 3000} << WindowPlace{11360, 1500, 4000, 3000};
    // The caption bar is the handle: never above the screen, never too low to grab.
    QTest::newRow("caption bar above the screen")
        << WindowPlace{1500, -30, 4000, 3000} << WindowPlace{1500, 0, 4000, 3000};
    QTest::newRow("caption bar near the bottom")
        << WindowPlace{1500, 10020, 4000, 3000} << WindowPlace{1500, 10020, 4000, 3000};
    QTest::newRow("caption bar too low")
        << WindowPlace{1500, 10021, 4000, 3000} << WindowPlace{1500, 8520, 4000, 3000};
    QTest::newRow("below the screen")
        << WindowPlace{1500, 99999, 4000, 3000} << WindowPlace{1500, 8520, 4000, 3000};
    QTest::newRow("off screen and too small")
        << WindowPlace{-90000, 90000, 10, 10} << WindowPlace{0, 11520 - 2715, 3630, 2715};
}

void TestWindowPlace::reachable()
{
    QFETCH(WindowPlace, stored);
    QFETCH(WindowPlace, expected);
    const WindowPlace place = WindowPlaces::reachable(stored, screen, rule);
    QCOMPARE(place.left, expected.left);
    QCOMPARE(place.top, expected.top);
    QCOMPARE(place.width, expected.width);
    QCOMPARE(place.height, expected.height);
}

void TestWindowPlace::tinyScreen()
{
    // A screen smaller than the default size: the window takes the whole screen, at its corner.
    const WindowPlace place =
        WindowPlaces::reachable({-5000, -5000, 0, 0}, TwipsSize{3000, 2000}, rule);
    QCOMPARE(place, (WindowPlace{0, 0, 3000, 2000}));
}

void TestWindowPlace::reachablePlaceIsKept()
{
    // Whatever comes out is reachable, so a second pass changes nothing.
    for (const WindowPlace &stored :
         {WindowPlace{-150000, -150000, 15, 15}, WindowPlace{13861, 10021, 4000, 3000},
          WindowPlace{notANumber, notANumber, 1e9, 0}, WindowPlace{-2501, 99999, 1800, 1350}}) {
        const WindowPlace once = WindowPlaces::reachable(stored, screen, rule);
        QCOMPARE(WindowPlaces::reachable(once, screen, rule), once);
    }
}

void TestWindowPlace::keepReachableWritesOnlyWhatMoved()
{
    // The width was typed as text and stays so; the place beyond the right edge and the
    // too small height are written back, the 16-bit height saturated like the file wants.
    Value left(40000), top(u"1500abc"_s), width(u"4000"_s);
    qint16 height = 10;
    const WindowPlace stored{40000, 1500, 4000, 10};
    const WindowPlace place =
        WindowPlaces::keepReachable(stored, screen, rule, left, top, width, height);
    QCOMPARE(place, (WindowPlace{11360, 1500, 4000, 2715}));
    QCOMPARE(left, Value(11360));
    QCOMPARE(top, Value(u"1500abc"_s));
    QCOMPARE(width, Value(u"4000"_s));
    QCOMPARE(height, qint16(2715));

    // A height beyond what the main window's field holds is saturated, not wrapped.
    WindowPlaces::keepReachable(WindowPlace{0, 0, 4000, 10}, TwipsSize{15360, 99999},
                                WindowSizeRule{1800, 1350, 3630, 40000}, left, top, width, height);
    QCOMPARE(height, qint16(32767));
}

QTEST_APPLESS_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
