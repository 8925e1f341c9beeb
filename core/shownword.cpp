#include "shownword.h"

QString shownWord(const QString &word)
{
    if (word.size() <= maxShownWordLength)
        return word;
    qsizetype cut = maxShownWordLength;
    // Never half a character beyond the basic plane.
    if (word.at(cut - 1).isHighSurrogate())
        --cut;
    return word.first(cut) + QChar(0x2026);
}
