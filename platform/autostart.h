#pragma once

#include <QString>

/** The desktop's start-at-login entry for the program (an XDG autostart desktop file). */
namespace Autostart {

/** $XDG_CONFIG_HOME/autostart/tamotime.desktop, by default under ~/.config. */
QString entryPath();
/** The Exec value that starts the given program file, quoted as desktop entries want it. */
QString execValue(const QString &programFile);
/** True when the entry exists and is not switched off (Hidden=true). */
bool isOn(const QString &path);
/** Writes the entry for the given program file; false when it cannot be written. */
bool switchOn(const QString &path, const QString &programFile);
/** Removes the entry; false when it is still there afterwards. */
bool switchOff(const QString &path);

} // namespace Autostart
