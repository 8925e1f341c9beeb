#pragma once

#include <QByteArray>
#include <QProcess>

/**
 * The tests' own desktop notification service (tests/platform/notificationserver.py) on the
 * session bus the test runs in: it prints "ready", then one JSON line per Notify call, and takes
 * commands on its input ("invoke ID", "fail"). Ended with the object.
 */
class NotificationServer final
{
public:
    NotificationServer();
    ~NotificationServer();
    NotificationServer(const NotificationServer &) = delete;
    NotificationServer &operator=(const NotificationServer &) = delete;

    /** Starts the service; true once it says it is ready. */
    bool start();
    /** Its next line, waiting with the event loop running (the program's calls go out from it);
     *  empty when none came in time. */
    QByteArray nextLine(int timeoutMs = 10000);
    /** Sends it a command line. */
    void tell(const QByteArray &line);

private:
    QProcess m_process;
    QByteArray m_output; // what the service printed and the test has not read yet
};
