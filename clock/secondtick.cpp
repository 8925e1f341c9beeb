#include "secondtick.h"

#include "civilcalendar.h"
#include "platform.h"

int msUntilNextSecond(const QDateTime &instant)
{
    return 1000 - int(floorMod(instant.toMSecsSinceEpoch(), 1000));
}

SecondTick::SecondTick(Platform &platform, QObject *parent) : QObject(parent), m_platform(platform)
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early or late; the second is to turn on time.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SecondTick::fire);
}

void SecondTick::start()
{
    m_ticked = false;
    m_timer.start(msUntilNextSecond(m_platform.now()));
}

void SecondTick::stop()
{
    m_timer.stop();
}

void SecondTick::fire()
{
    const QDateTime now = m_platform.now();
    const qint64 ms = now.toMSecsSinceEpoch();
    const qint64 second = floorDiv(ms, 1000);
    m_timer.start(int(1000 - (ms - second * 1000)));
    // Still the second already shown: the wake-up came early, nothing new to show.
    if (m_ticked && second == m_lastSecond)
        return;
    m_ticked = true;
    m_lastSecond = second;
    emit ticked(now);
}
