#pragma once

class QtPlatform;
class TimeMain;

/**
 * Makes every way the program can end save as the close box does: the termination signals
 * (TERM, INT, HUP, QUIT), the session manager's logout, the application quitting, the main
 * window destroyed by another client and the display connection going away (the toolkit then
 * exits the process at once, and the lock is let go here). Each file is saved once, through
 * the main window's close sequence; endings other than the close box show no message and leave
 * what could not be saved in a recovery file, which the next start tells of once. Call after
 * start-up, before the event loop.
 */
class Endings final
{
public:
    Endings(TimeMain &mainWindow, QtPlatform &platform);
    /** From here on an exit of the process is the program's own: nothing is saved then. */
    ~Endings();

    Endings(const Endings &) = delete;
    Endings &operator=(const Endings &) = delete;
};
