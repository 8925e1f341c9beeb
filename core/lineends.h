#pragma once

#include <QString>
#include <QStringView>

/** The one boundary between the files' CR LF line ends and the line ends of Qt's text boxes. */
namespace LineEnds {

/** The text with every line end (CR LF, lone CR, lone LF) written as CR LF, as the files hold it.
 */
QString toCrLf(QStringView text);
/**
 * A text box's text as stored: its line feeds, and the paragraph and line separators of its
 * raw text, each become CR LF.
 */
QString fromWidget(QStringView widgetText);
/** A stored text as a text box takes it: CR LF and lone CR become line feeds. */
QString toWidget(QStringView stored);

} // namespace LineEnds
