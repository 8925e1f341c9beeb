#pragma once

#include <QFont>
#include <QString>

/** A font from the stored name, points and flags. Its family is the installed one that draws
 * the name: the name itself, else its first installed substitute (Windows Japanese names). */
QFont storedFont(const QString &name, double points, bool bold = false, bool italic = false);
/** Registers substitutes for the Japanese Windows font names; call once at start-up. */
void installJapaneseFontSubstitutes();
