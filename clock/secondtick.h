#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

class Platform;

/** Milliseconds from an instant to the next whole second of the wall clock: 1..1000. */
int msUntilNextSecond(const QDateTime &instant);

/**
 * One wake-up per wall-clock second, landing just after the second turns. Timers run on the
 * monotonic clock, whose phase against the wall clock is arbitrary and changes when the clock is
 * set or the machine sleeps, so every tick schedules the next from the platform's clock again.
 */
class SecondTick final : public QObject
{
    Q_OBJECT
public:
    explicit SecondTick(Platform &platform, QObject *parent = nullptr);

    /** Schedules the first tick for the next whole second. */
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    /** The wait scheduled last, in milliseconds. */
    int scheduledDelay() const { return m_timer.interval(); }

    /**
     * The timer's handler: reads the clock once, schedules the next tick and emits ticked, unless
     * the wake-up came before the second it waited for (then it only waits for the rest).
     */
    void fire();

signals:
    /** A new second began; instant is the clock as read for it. */
    void ticked(const QDateTime &instant);

private:
    Platform &m_platform;
    QTimer m_timer;
    qint64 m_lastSecond = 0;
    bool m_ticked = false;
};
