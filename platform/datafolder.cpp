/*
 * Chooses the folder for the program's data files and fills a new one from shipped copies.
 * currentFacts reads the environment, and choose decides from those facts alone. It picks the
 * executable's folder when a settings file sits beside the executable; otherwise it picks tamotime
 * under the XDG data home. shippedFolder finds ../share/tamotime next to the executable only when
 * it holds a settings file, and seed copies each file missing from the chosen folder out of it.
 */
#include "datafolder.h"

#include "programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace DataFolder {

const QStringList &fileNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const QStringView name : DataFileNames::all)
            list += name.toString();
        return list;
    }();
    return names;
}

QString choose(const DataFolderFacts &facts)
{
    if (facts.settingsBesideExecutable)
        return QDir::cleanPath(facts.executableFolder);
    // Relative paths in XDG variables are invalid and must be ignored.
    const QString dataHome = QDir::isAbsolutePath(facts.xdgDataHome)
                                 ? facts.xdgDataHome
                                 : facts.home + u"/.local/share"_s;
    return QDir::cleanPath(dataHome + u"/tamotime"_s);
}

DataFolderFacts currentFacts()
{
    DataFolderFacts facts;
    facts.executableFolder = QCoreApplication::applicationDirPath();
    facts.settingsBesideExecutable =
        QFileInfo(facts.executableFolder + u'/' + DataFileNames::settings.toString()).isFile();
    facts.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    facts.home = QDir::homePath();
    return facts;
}

QString shippedFolder(const QString &executableFolder)
{
    const QString shared = QDir::cleanPath(executableFolder + u"/../share/tamotime"_s);
    return QFileInfo(shared + u'/' + DataFileNames::settings.toString()).isFile() ? shared
                                                                                  : QString();
}

void seed(const QString &folder, const QString &shipped)
{
    // Nothing is copied when there is no shipped folder, or when the data folder is the shipped
    // folder itself.
    if (shipped.isEmpty() || QDir(folder) == QDir(shipped))
        return;
    QDir().mkpath(folder);
    for (const QString &name : fileNames()) {
        const QString target = folder + u'/' + name;
        // Existing files are never overwritten. A failed copy is skipped, and the rest are still
        // tried.
        if (QFileInfo::exists(target) || !QFile::copy(shipped + u'/' + name, target))
            continue;
        // The copy is made owner-readable and owner-writable, whatever permissions the shipped
        // file had.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace DataFolder
