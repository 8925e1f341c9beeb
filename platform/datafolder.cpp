#include "datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace DataFolder {

const QStringList &fileNames()
{
    static const QStringList names{u"TAMOtime.INI"_s, u"kakugen.txt"_s, u"holiday.txt"_s,
                                   u"schedule.dat"_s, u"memo.dat"_s};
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
        QFileInfo(facts.executableFolder + u"/TAMOtime.INI"_s).isFile();
    facts.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    facts.home = QDir::homePath();
    return facts;
}

QString shippedFolder(const QString &executableFolder)
{
    const QString shared = QDir::cleanPath(executableFolder + u"/../share/tamotime"_s);
    return QFileInfo(shared + u"/TAMOtime.INI"_s).isFile() ? shared : QString();
}

void seed(const QString &folder, const QString &shipped)
{
    if (shipped.isEmpty() || QDir(folder) == QDir(shipped))
        return;
    QDir().mkpath(folder);
    for (const QString &name : fileNames()) {
        const QString target = folder + u'/' + name;
        if (QFileInfo::exists(target) || !QFile::copy(shipped + u'/' + name, target))
            continue;
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace DataFolder
