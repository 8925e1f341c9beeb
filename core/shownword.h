#pragma once

#include <QString>

/** The longest today's word shown whole: a few pages of text, laid out at once. */
inline constexpr qsizetype maxShownWordLength = 3000;

/** A today's word as the panel and the list show it: cut after maxShownWordLength, then "…". */
QString shownWord(const QString &word);
