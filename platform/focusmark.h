#pragma once

#include <QColor>

class QImage;
class QPainter;
class QRect;
class QWidget;

/**
 * The one keyboard-focus mark of the program's pictures and small buttons: a ring inside the
 * control, two rows black or white, whichever stands out more against the control's
 * surroundings, lined inside by two rows of the other, so it shows on any picture as well.
 */
namespace FocusMark {

/** The ring's outer colour against the colour around the control. */
QColor colourAgainst(const QColor &surroundings);
/** The colour around a control: its parent's background, else its own. */
QColor surroundings(const QWidget *control);
/** Draws the ring just inside rect. Over a picture (under: its pixels as drawn in rect, at the
 *  painter's pixel ratio) the inner rows stand out against the picture pixel by pixel, so the
 *  ring shows even where the picture's own edge is black and white. */
void draw(QPainter &painter, const QRect &rect, const QColor &surroundings,
          const QImage *under = nullptr);
/** Draws the ring over a control whenever it has the keyboard focus. */
void install(QWidget *control);

} // namespace FocusMark
