#pragma once

#include <QString>

/**
 * The folder of what the program keeps between runs besides its data files (recovery files,
 * reminders already shown): $XDG_STATE_HOME/tamotime, by default ~/.local/state/tamotime.
 */
QString stateFolder();
