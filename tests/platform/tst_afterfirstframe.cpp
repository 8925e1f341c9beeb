// Work that waits for the window's first frame: not before the window is drawn, once after.
#include "afterfirstframe.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

namespace {

/** A window that notes whether the work had run when it painted. */
class Window final : public QWidget
{
public:
    int paints = 0;
    int runsSeenAtFirstPaint = -1;
    const int *runs = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (paints++ == 0)
            runsSeenAtFirstPaint = *runs;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

} // namespace

class TestAfterFirstFrame final : public QObject
{
    Q_OBJECT
private slots:
    void runsOnceAfterTheFirstFrame();
    void waitsWhileTheWindowIsHidden();
};

void TestAfterFirstFrame::runsOnceAfterTheFirstFrame()
{
    int runs = 0;
    Window w;
    w.runs = &runs;
    w.resize(120, 80);
    afterFirstFrame(&w, [&runs] { ++runs; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(runs, 1);
    QCOMPARE(w.runsSeenAtFirstPaint, 0);
    // Later frames do not run it again.
    w.repaint();
    w.update();
    QTest::qWait(50);
    QVERIFY(w.paints >= 2);
    QCOMPARE(runs, 1);
}

void TestAfterFirstFrame::waitsWhileTheWindowIsHidden()
{
    int runs = 0;
    Window w;
    w.runs = &runs;
    afterFirstFrame(&w, [&runs] { ++runs; });
    QTest::qWait(50);
    QCOMPARE(runs, 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(runs, 1);
}

QTEST_MAIN(TestAfterFirstFrame)
#include "tst_afterfirstframe.moc"
