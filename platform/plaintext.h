#pragma once

#include <QString>

/**
 * Texts that may come from the data files, shown exactly as they stand: widgets that would
 * read markup or placeholders in them are given these forms instead.
 */
namespace PlainText {

/** A window caption; Qt's "[*]" modified-mark placeholder is doubled so it shows as typed. */
QString windowTitle(const QString &text);
/** The caption a title set through windowTitle() shows. */
QString shownTitle(const QString &title);
/** A tooltip that shows the text as typed, markup characters and line breaks included. */
QString toolTip(const QString &text);

} // namespace PlainText
