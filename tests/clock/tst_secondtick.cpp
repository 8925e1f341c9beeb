/*
 * Tests SecondTick against a FakePlatform whose clock each test sets by hand, so every wait can be
 * checked to the millisecond. msUntilNextSecond gives the wait from an instant to the next whole
 * second. start() schedules that wait. Each fire() reads the clock, emits ticked with the time it
 * read, and schedules the next wait. Most tests call fire() directly and read scheduledDelay();
 * the last one lets the event loop deliver the tick.
 */
#include "fakeplatform.h"
#include "secondtick.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a UTC instant on one fixed day; the day argument lets a case jump a day ahead.
QDateTime at(int h, int m, int s, int ms, int day = 8)
{
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s, ms), Qt::UTC);
}

} // namespace

class TestSecondTick final : public QObject
{
    Q_OBJECT
private slots:
    void delayToTheNextSecond_data();
    void delayToTheNextSecond();
    void startWaitsForTheNextSecond();
    void eachTickSchedulesTheNextOnTheSecond();
    void clockJumpsFindThePhaseAgain_data();
    void clockJumpsFindThePhaseAgain();
    void earlyWakeUpShowsNoSecondTwice();
    void ticksComeFromTheEventLoop();
};

void TestSecondTick::delayToTheNextSecond_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("delay");
    // Exactly on a second the wait is a whole second, never zero.
    QTest::newRow("on the second: a whole second") << at(13, 5, 9, 0) << 1000;
    QTest::newRow("a quarter past") << at(13, 5, 9, 250) << 750;
    QTest::newRow("a millisecond before") << at(13, 5, 9, 999) << 1;
    // Milliseconds since the epoch are negative here, yet 250 ms past the second must still give
    // 1000 - 250 = 750.
    QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 250), Qt::UTC)
                                 << 750;
}

void TestSecondTick::delayToTheNextSecond()
{
    QFETCH(QDateTime, now);
    QFETCH(int, delay);
    QCOMPARE(msUntilNextSecond(now), delay);
    // The same instant in another zone is the same wait.
    QCOMPARE(msUntilNextSecond(now.toOffsetFromUtc(-5 * 3600 - 30 * 60)), delay);
}

void TestSecondTick::startWaitsForTheNextSecond()
{
    FakePlatform platform;
    platform.clock = at(13, 5, 9, 250);
    SecondTick tick(platform);
    tick.start();
    QVERIFY(tick.isActive());
    // 250 ms past the second: 1000 - 250 = 750.
    QCOMPARE(tick.scheduledDelay(), 750);
    tick.stop();
    QVERIFY(!tick.isActive());
}

void TestSecondTick::eachTickSchedulesTheNextOnTheSecond()
{
    FakePlatform platform;
    platform.clock = at(13, 5, 9, 250);
    SecondTick tick(platform);
    QSignalSpy ticks(&tick, &SecondTick::ticked);
    tick.start();
    // The wake-ups as they come: on time, a little late, late by most of a second.
    for (const auto &[now, next] :
         {std::pair{at(13, 5, 10, 0), 1000}, std::pair{at(13, 5, 11, 3), 997},
          std::pair{at(13, 5, 12, 640), 360}}) {
        platform.clock = now;
        // fire() stands in for the timer's timeout.
        tick.fire();
        QCOMPARE(tick.scheduledDelay(), next);
        QCOMPARE(ticks.last().at(0).toDateTime(), now); // the clock as read, passed on
    }
    QCOMPARE(ticks.count(), 3);
}

void TestSecondTick::clockJumpsFindThePhaseAgain_data()
{
    QTest::addColumn<QDateTime>("jumpedTo");
    QTest::addColumn<int>("delay");
    // Set back an hour to .400: 600 ms to the next second, whatever the jump.
    QTest::newRow("set back an hour") << at(12, 5, 10, 400) << 600;
    QTest::newRow("set back less than a second, into the shown second")
        << at(13, 5, 10, 100) << 900;
    QTest::newRow("set forward a day") << at(13, 5, 10, 999, 9) << 1;
    QTest::newRow("resumed from sleep an hour later") << at(14, 5, 33, 250) << 750;
}

void TestSecondTick::clockJumpsFindThePhaseAgain()
{
    QFETCH(QDateTime, jumpedTo);
    QFETCH(int, delay);
    FakePlatform platform;
    platform.clock = at(13, 5, 10, 500);
    SecondTick tick(platform);
    QSignalSpy ticks(&tick, &SecondTick::ticked);
    tick.start();
    // The first fire at .500 shows second 10; the jump comes after it.
    tick.fire();
    platform.clock = jumpedTo;
    tick.fire();
    QCOMPARE(tick.scheduledDelay(), delay);
    // A tick lands on the next whole second again.
    platform.clock = jumpedTo.addMSecs(delay);
    tick.fire();
    // Landing on .000 puts the phase back: a full second to the next tick.
    QCOMPARE(tick.scheduledDelay(), 1000);
    QCOMPARE(ticks.last().at(0).toDateTime().time().msec(), 0);
}

void TestSecondTick::earlyWakeUpShowsNoSecondTwice()
{
    FakePlatform platform;
    platform.clock = at(13, 5, 10, 0);
    SecondTick tick(platform);
    QSignalSpy ticks(&tick, &SecondTick::ticked);
    // fire() emits a tick without start() having been called.
    tick.fire();
    QCOMPARE(ticks.count(), 1);
    // Woken 2 ms before the second it waited for: it only waits for the rest.
    platform.clock = at(13, 5, 10, 998);
    // Second 10 is already shown, so no second tick is emitted for it.
    tick.fire();
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(tick.scheduledDelay(), 2);
    platform.clock = at(13, 5, 11, 0);
    tick.fire();
    QCOMPARE(ticks.count(), 2);
}

void TestSecondTick::ticksComeFromTheEventLoop()
{
    FakePlatform platform;
    platform.clock = at(13, 5, 9, 980);
    SecondTick tick(platform);
    QSignalSpy ticks(&tick, &SecondTick::ticked);
    tick.start();
    // 980 ms past the second leaves 20 ms, short enough to wait for in real time.
    QCOMPARE(tick.scheduledDelay(), 20);
    platform.clock = at(13, 5, 10, 0);
    // The tick arrives from the event loop, not from a direct fire() call.
    QVERIFY(ticks.wait(2000));
    QCOMPARE(ticks.count(), 1);
    // The tick read 10.000, so it schedules a whole second and the timer stays active.
    QCOMPARE(tick.scheduledDelay(), 1000);
    QVERIFY(tick.isActive());
}

QTEST_GUILESS_MAIN(TestSecondTick)
#include "tst_secondtick.moc"
