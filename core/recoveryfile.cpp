/*
 * Builds the recovery text for unsaved files and writes it under a time-named file in the state
 * folder. Written paths are listed in untold.list, so a later start can get them from untold(),
 * show notice() and clear the list with markTold().
 */
#include "recoveryfile.h"

#include "fileio.h"
#include "lineends.h"
#include "statefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace RecoveryFile {

namespace {

QString untoldListPath()
{
    return folder() + u"/untold.list"_s;
}

QStringList readUntold()
{
    QFile list(untoldListPath());
    // A missing or unreadable list reads as no paths.
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QString folder()
{
    return stateFolder();
}

QString text(const QList<UnsavedFile> &files, const QDateTime &now)
{
    QString out = u"TamoTime が終了するときに保存できなかった内容です（"_s +
                  now.toString(u"yyyy/MM/dd HH:mm"_s) +
                  u"）。\n必要なところを元のファイルへ写してください。\n"_s;
    for (const UnsavedFile &file : files) {
        out += u"\n━━━━ "_s + file.path + u"\n理由: "_s + failureReason(file.failure) +
               u"\n━━━━ ここから\n"_s + file.text;
        // Each text ends with a line end so the closing marker starts its own line; an empty text
        // adds none.
        if (!file.text.isEmpty() && !file.text.endsWith(u'\n'))
            out += u'\n';
        out += u"━━━━ ここまで\n"_s;
    }
    // The text is built with LF and converted to CR LF as a whole here.
    return LineEnds::toCrLf(out);
}

QString write(const QList<UnsavedFile> &files, const QDateTime &now)
{
    const QString content = text(files, now);
    const QString dir = folder();
    QDir().mkpath(dir);
    const QString stem = dir + u"/unsaved-"_s + now.toString(u"yyyyMMdd-HHmm"_s);
    for (int n = 1; n < 100; ++n) {
        // The first try has no number; later tries add -2 up to -99.
        QString path = stem + (n == 1 ? QString() : u'-' + QString::number(n)) + u".txt"_s;
        if (QFileInfo::exists(path))
            continue;
        if (writeFileAtomically(path, content.toUtf8()))
            break;
        const QStringList listed = readUntold() << path;
        writeFileAtomically(untoldListPath(), listed.join(u'\n').toUtf8() + '\n');
        return path;
    }
    std::fputs(content.toUtf8().constData(), stderr);
    return QString();
}

QStringList untold()
{
    QStringList paths;
    for (const QString &path : readUntold()) {
        // Listed paths whose files no longer exist are dropped.
        if (QFileInfo::exists(path))
            paths << path;
    }
    return paths;
}

void markTold()
{
    // With the list removed, untold() returns nothing until write() lists a new path.
    QFile::remove(untoldListPath());
}

QString notice(const QStringList &paths)
{
    // Unlike text(), this message is built with CR LF directly.
    return u"前回の終了時に保存できなかった内容を、次のファイルに残してあります。\r\n\r\n"_s +
           paths.join(u"\r\n"_s);
}

} // namespace RecoveryFile
