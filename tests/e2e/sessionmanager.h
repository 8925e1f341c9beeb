#pragma once
// A minimal X session manager (XSMP over ICE, through libSM): enough to register one client
// and log it out the way a desktop session does.
#include <QString>

class SessionManager
{
public:
    SessionManager() = default;
    SessionManager(const SessionManager &) = delete;
    SessionManager &operator=(const SessionManager &) = delete;
    ~SessionManager();

    /** Listens for clients; false with the reason when it cannot. */
    bool start(QString *why);
    /** The value of SESSION_MANAGER that leads a client here. */
    QString address() const { return m_address; }

    /** Handles the clients' messages for up to ms milliseconds. */
    void pump(int ms);
    bool clientRegistered() const;
    /** Asks every client to save for a shutdown (the first step of a logout). */
    void saveYourselfForShutdown();
    /** Whether a client answered the last save request. */
    bool saveDone() const;
    /** Tells every client that is still connected to end (the last step of a logout). */
    void die();

private:
    QString m_address;
};
