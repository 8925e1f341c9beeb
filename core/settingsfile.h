#pragma once

#include <QString>

#include <array>
#include <optional>

class AppContext;
struct Settings;

/** The 24 lines of TAMOtime.INI for these settings, as the program writes them. */
QString settingsFileText(const Settings &settings);

/** Reads TAMOtime.INI into ctx.settings.values(), applies defaults and the screen clamp, loads the
 * memo pages. */
void loadSettings(AppContext &ctx);
/**
 * Writes TAMOtime.INI (keeping aside first a file that was not read whole), then the memo pages
 * from the texts of the two memo boxes (CR LF), telling each failure; a page given as nullopt is
 * not written. EndSave does the same for an ending that may go unattended.
 */
void saveSettings(AppContext &ctx, const std::array<std::optional<QString>, 2> &memoPages);
