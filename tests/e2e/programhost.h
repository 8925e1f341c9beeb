#pragma once
// The real TamoTime under a private Xvfb server, in a program folder of its own, driven by
// real X input (xdotool). Shared by the end-to-end tests.
#include <QPoint>
#include <QProcess>
#include <QSet>
#include <QString>

/** A private Xvfb server on a display number nobody else uses. */
class XServer
{
public:
    XServer() = default;
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    ~XServer();

    /** Whether Xvfb is installed at all. */
    static bool installed();
    /** Starts the server and waits for its socket; false (with the reason) when it cannot. */
    bool start(QString *why);
    /** Ends the server at once, as a crash would. */
    void kill();
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

/**
 * Starts openbox on display and waits until it manages windows; false when it cannot. The
 * manager ends with the QProcess (terminate it in the test's cleanup).
 */
bool startWindowManager(QProcess &manager, const QString &display);

/** A data file's lines as stored (each keeps its CR), without the empty piece after the last
 *  line end; empty when it cannot be read. */
QList<QByteArray> fileLines(const QString &path);
/** Writes lines back as fileLines read them, each ended by its LF; false on failure. */
bool writeFileLines(const QString &path, const QList<QByteArray> &lines);

/** Fills folder with the shipped data files and a copy of the program. */
bool prepareProgramFolder(const QString &folder);
/** What prepareProgramFolder puts in a folder, in KiB (a sanitizer build's program is large). */
qint64 programFolderKilobytes();

/**
 * Starts folder's TamoTime on display with the given extra environment. Its state folder
 * (recovery files) is folder + ".state" unless extra names another XDG_STATE_HOME.
 */
QProcess *startProgram(QObject *parent, const QString &folder, const QString &display,
                       const QProcessEnvironment &extra = {});
/** Waits until the program has loaded its files and shown its window. */
bool waitUntilRunning(QProcess *program);

/** The user at the keyboard and mouse of display, through xdotool. */
class Desk
{
public:
    explicit Desk(QString display) : m_display(std::move(display)) {}

    /** xdotool's output, or an empty text when it failed. */
    QString xdotool(const QStringList &args, int timeoutMs = 10000) const;
    /** The visible named top-level windows. */
    QSet<QString> visibleWindows() const;
    /** Waits for a visible window whose name matches pattern; returns its id or "". */
    QString waitForWindow(const QString &pattern, int timeoutMs = 15000) const;
    /** Waits for a visible window that is not in before; returns its id or "". */
    QString waitForNewWindow(const QSet<QString> &before, int timeoutMs = 15000) const;
    /** The window's width and height. */
    QPoint windowSize(const QString &window) const;
    /** A left click at (x, y) inside window. */
    void click(const QString &window, int x, int y) const;
    void type(const QString &text) const;
    void key(const QString &keys) const;
    /**
     * Asks the window to close as a window manager's close box does (WM_DELETE_WINDOW); false
     * where that cannot be sent.
     */
    bool closeByHand(const QString &window) const;

private:
    QString m_display;
};
