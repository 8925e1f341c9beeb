#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

/** Runs a scope with the process's own time zone set as a user abroad would have it. */
class ProcessZone
{
public:
    explicit ProcessZone(const QByteArray &zone)
        : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProcessZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ProcessZone(const ProcessZone &) = delete;
    ProcessZone &operator=(const ProcessZone &) = delete;

private:
    bool m_had;
    QByteArray m_old;
};
