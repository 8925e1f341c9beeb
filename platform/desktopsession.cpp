/*
 * Chooses the Qt platform plugin from the environment before the application exists, and loads
 * Qt's Japanese translations into it.
 */
#include "desktopsession.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QByteArray preferredQpaPlatform(const QByteArray &chosen, const QByteArray &waylandDisplay,
                                const QByteArray &display)
{
    // With QT_QPA_PLATFORM unset and both WAYLAND_DISPLAY and DISPLAY set, this gives
    // "xcb;wayland"; otherwise it gives empty.
    if (!chosen.isEmpty() || waylandDisplay.isEmpty() || display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void preferX11Platform()
{
    const QByteArray platform = preferredQpaPlatform(
        qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

bool installQtJapanese(QCoreApplication &app)
{
    // The translator is a child of the application; it is deleted here only when loading fails.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
