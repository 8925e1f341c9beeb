#include "accessibility.h"
#include "afterfirstframe.h"
#include "appcontext.h"
#include "appwindows.h"
#include "caretrest.h"
#include "commandline.h"
#include "desktopsession.h"
#include "endings.h"
#include "freedmemory.h"
#include "panelicon.h"
#include "pictures.h"
#include "qtplatform.h"
#include "reminderbook.h"
#include "schedulereminders.h"
#include "storedfont.h"
#include "timemain.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (const auto status = CommandLine::answer(argc, argv, stdout, stderr))
        return *status;
    preferX11Platform();
    QApplication app(argc, argv);
    installQtJapanese(app);
    QApplication::setApplicationName(QStringLiteral("tamotime"));
    QApplication::setDesktopFileName(QStringLiteral("tamotime"));
    installJapaneseFontSubstitutes();
    installWindowAccessibility();

    QtPlatform platform;
    if (platform.otherInstanceRunning())
        return 0;

    // The caret blinks while the user works, then rests: an idle window wakes for nothing.
    const CaretRest caretRest;
    AppContext ctx(platform);
    AppWindows windows(ctx);
    TimeMain mainWindow(ctx, windows);
    windows.setMainWindow(&mainWindow);
    platform.setMainWindow(&mainWindow);
    mainWindow.startUp();
    // Both stay idle (nothing loaded, nothing asked of the desktop) until turned on.
    const ScheduleReminders reminders(ctx, mainWindow, ReminderBook::defaultStatePath());
    const PanelIcon panelIcon(ctx, mainWindow, windows);
    // The program's icon need not delay the window: set once it is on the screen.
    // Then what start-up freed goes back to the system.
    afterFirstFrame(&mainWindow, [] {
        QApplication::setWindowIcon(programIcon());
        releaseFreedMemory();
    });

    const Endings endings(mainWindow, platform);
    return app.exec();
}
