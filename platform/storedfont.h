#pragma once

#include <QFont>
#include <QString>

/** A font from the stored name (Windows Japanese names map to installed fonts), points, flags. */
QFont storedFont(const QString &name, double points, bool bold = false, bool italic = false);
/** Registers substitutes for the Japanese Windows font names; call once at start-up. */
void installJapaneseFontSubstitutes();
