#include "autostart.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The escapes of a desktop entry's string values (no quoting: TryExec is a plain path).
QString stringValue(const QString &text)
{
    QString escaped = text;
    escaped.replace(u"\\"_s, u"\\\\"_s);
    escaped.replace(u"\n"_s, u"\\n"_s);
    escaped.replace(u"\t"_s, u"\\t"_s);
    escaped.replace(u"\r"_s, u"\\r"_s);
    return escaped;
}

} // namespace

namespace Autostart {

QString entryPath()
{
    // The desktop looks into $XDG_CONFIG_HOME/autostart (an empty or relative value means unset).
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + u"/.config"_s;
    return config + u"/autostart/tamotime.desktop"_s;
}

QString execValue(const QString &programFile)
{
    // Quoted argument rules first, then the escapes of every desktop entry string.
    QString quoted;
    for (const QChar c : programFile) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted = u'"' + quoted + u'"';
    quoted.replace(u"\\"_s, u"\\\\"_s);
    quoted.replace(u"%"_s, u"%%"_s);
    return quoted;
}

bool isOn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // An entry the user switched off in the desktop's own settings says Hidden=true.
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("Hidden") && line.mid(6).trimmed().startsWith('=') &&
            line.mid(line.indexOf('=') + 1).trimmed() == "true")
            return false;
    }
    return true;
}

bool switchOn(const QString &path, const QString &programFile)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString entry = u"[Desktop Entry]\n"
                          u"Type=Application\n"
                          u"Name=TamoTime\n"
                          u"Name[ja]=タモタイム\n"
                          u"Comment=Desk clock started at login\n"
                          u"Comment[ja]=ログイン時に起動する時計\n"
                          // Once the program is removed the desktop skips the entry.
                          u"TryExec="_s +
                          stringValue(programFile) +
                          u"\n"
                          u"Exec="_s +
                          execValue(programFile) +
                          u"\n"
                          u"Icon=tamotime\n"
                          u"Terminal=false\n"
                          u"X-GNOME-Autostart-enabled=true\n"_s;
    file.write(entry.toUtf8());
    return file.commit();
}

bool switchOff(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    return file.remove();
}

} // namespace Autostart
