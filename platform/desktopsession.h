#pragma once

#include <QByteArray>

class QCoreApplication;

/**
 * The QT_QPA_PLATFORM value to run on, or empty to leave Qt's choice alone: on a Wayland desktop
 * that also offers X11 (XWayland) and when the user chose no platform, X11 first, which lets the
 * program place its windows and keep them on top; Wayland stays the fallback.
 */
QByteArray preferredQpaPlatform(const QByteArray &chosen, const QByteArray &waylandDisplay,
                                const QByteArray &display);

/** Sets QT_QPA_PLATFORM from the environment as above; call before QApplication is built. */
void preferX11Platform();

/**
 * Loads Qt's own Japanese translations into the application, whatever the user's locale, so
 * the standard dialogs, buttons and questions speak Japanese like the rest of the program.
 * False when they are not installed (Debian: qt6-translations-l10n).
 */
bool installQtJapanese(QCoreApplication &app);
