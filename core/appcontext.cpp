/*
 * Builds the shared run context and forms data-file paths inside the configured application
 * folder.
 */
#include "appcontext.h"

#include <QDir>

AppContext::AppContext(Platform &platform, QObject *parent) : QObject(parent), platform(platform) {}

QString AppContext::dataFile(QStringView name) const
{
    return settings.values().appFolder + QDir::separator() + name.toString();
}
