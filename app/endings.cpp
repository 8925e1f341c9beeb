#include "endings.h"

#include "qtplatform.h"
#include "recoveryfile.h"
#include "timemain.h"
#include "x11windowgone.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
TimeMain *savingWindow = nullptr;
QtPlatform *savingPlatform = nullptr;

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Each modal dialog runs a nested event loop on a window that the ending will close. Ending
// them first lets their callers unwind as after Cancel; a close already telling a failed save
// then goes on without asking.
void endModalDialogs()
{
    QWidget *modal = QApplication::activeModalWidget();
    while (modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QWidget *next = QApplication::activeModalWidget();
        if (next == modal)
            break; // it refused to close; quitting ends its loop
        modal = next;
    }
}

// A close by hand asks the user about each failed save. Every other ending has nobody
// watching: it tries each save once, shows nothing and ends.
void endUnattended(TimeMain &mainWindow)
{
    if (savingPlatform)
        savingPlatform->setUnattended();
    mainWindow.setUnattended();
    endModalDialogs();
    mainWindow.close();
}

// Qt's X11 and Wayland connections call exit() when the display goes away, from inside the
// event loop: every object still lives, but the window system can no longer be asked anything.
// The close may have been under way, its failure message showing: what it left is saved now.
void saveAtExit()
{
    if (!savingWindow)
        return;
    TimeMain *window = savingWindow;
    savingWindow = nullptr;
    if (savingPlatform)
        savingPlatform->setUnattended();
    window->setUnattended();
    window->saveAtEnd();
    if (savingPlatform)
        savingPlatform->releaseDataFolder();
}

// Where the last ending nobody watched left what it could not save, told once at start.
void tellRecoveryFiles(Platform &platform)
{
    const QStringList paths = RecoveryFile::untold();
    if (paths.isEmpty())
        return;
    platform.showMessage(RecoveryFile::notice(paths), QString(), MsgButtons::Ok,
                         MsgIcon::Exclamation);
    RecoveryFile::markTold();
}

void closeOnSignals(TimeMain &mainWindow)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow, [&mainWindow] {
        char byte = 0;
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &byte, 1);
        endUnattended(mainWindow);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
}

} // namespace

Endings::Endings(TimeMain &mainWindow, QtPlatform &platform)
{
    auto *app = qApp;
    // Logging out or shutting down closes the main window, which saves everything.
    QObject::connect(app, &QGuiApplication::commitDataRequest, &mainWindow,
                     [&mainWindow](QSessionManager &) { endUnattended(mainWindow); });
    QObject::connect(app, &QCoreApplication::aboutToQuit, &mainWindow,
                     [&mainWindow] { endUnattended(mainWindow); });
    closeOnSignals(mainWindow);
    // A main window another client destroyed leaves nothing to work in: end as without display.
    watchForeignDestroy(mainWindow.windowHandle(), [&mainWindow] { endUnattended(mainWindow); });

    savingWindow = &mainWindow;
    savingPlatform = &platform;
    static const bool registered = std::atexit(saveAtExit) == 0;
    Q_UNUSED(registered);
    QTimer::singleShot(0, &mainWindow, [&platform] { tellRecoveryFiles(platform); });
}

Endings::~Endings()
{
    savingWindow = nullptr;
    savingPlatform = nullptr;
}
