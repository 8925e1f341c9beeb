#pragma once

#include <QString>
#include <QStringList>

/** What decides where the program keeps its data files. */
struct DataFolderFacts
{
    QString executableFolder;
    /** TAMOtime.INI already stands beside the executable (the build tree, a portable copy). */
    bool settingsBesideExecutable = false;
    /** $XDG_DATA_HOME as set; "" when unset. */
    QString xdgDataHome;
    /** The user's home folder. */
    QString home;
};

namespace DataFolder {

/** The five data files, also the defaults an installed copy ships. */
const QStringList &fileNames();

/**
 * The data folder: the executable's folder when the settings file sits beside it, otherwise
 * $XDG_DATA_HOME/tamotime (a relative or empty XDG_DATA_HOME counts as unset, giving
 * ~/.local/share/tamotime). Decides only: nothing is read or created.
 */
QString choose(const DataFolderFacts &facts);

/** The facts of this process: its executable, its environment, its files. */
DataFolderFacts currentFacts();

/** The shipped defaults of an installed copy (<prefix>/share/tamotime), "" when there are none. */
QString shippedFolder(const QString &executableFolder);

/**
 * Copies each shipped default file that the data folder lacks, readable and writable by the
 * user only. Files already there are never touched.
 */
void seed(const QString &folder, const QString &shipped);

} // namespace DataFolder
