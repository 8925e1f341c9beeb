#pragma once

#include "endsave.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

/**
 * Where an ending nobody watched leaves what it could not save: a text file per ending under
 * $XDG_STATE_HOME/tamotime (by default ~/.local/state/tamotime), named by the time, holding
 * each file's path, the reason and the text it should have held. The next start tells once
 * where it is.
 */
namespace RecoveryFile {

/** The folder of the recovery files. */
QString folder();
/** The text of a recovery file for these files, written at now. */
QString text(const QList<UnsavedFile> &files, const QDateTime &now);
/**
 * Writes a new recovery file (unsaved-YYYYMMDD-HHMM.txt, numbered when the minute's name is
 * taken) and notes it for the next start; returns its path. When even that fails the text goes
 * to standard error, the last place left, and "" is returned.
 */
QString write(const QList<UnsavedFile> &files, const QDateTime &now);
/** The recovery files written since a start last told of them. */
QStringList untold();
/** The files untold() returned have been told of. */
void markTold();
/** The message that tells where the files are. */
QString notice(const QStringList &paths);

} // namespace RecoveryFile
