#include "statefolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString stateFolder()
{
    // A relative XDG path is invalid and must be ignored.
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base =
        QDir::isAbsolutePath(stateHome) ? stateHome : QDir::homePath() + u"/.local/state"_s;
    return QDir::cleanPath(base + u"/tamotime"_s);
}
