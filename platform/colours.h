#pragma once

#include "bgrcolour.h"

#include <QColor>
#include <QPalette>

class QWidget;

/** A colour stored as blue * 65536 + green * 256 + red, clamped as Bgr::fromStored does. */
QColor colorFromBgr(double bgr);
quint32 bgrFromColor(const QColor &color);

/**
 * The light look of a window that paints its own background: every background and text role
 * from the given face colour, black text on white boxes, so a dark desktop scheme cannot put
 * light text on the window's fixed light colours.
 */
QPalette classicPalette(const QColor &face);
/** For colourControl: the control keeps its own colour on that side. */
inline constexpr double keepColour = -1;
/**
 * Colours a control from stored values (see colorFromBgr). back fills its background and button
 * face; in a text box only the text area, so its scroll bars keep the window's face; an
 * option's circle stays white. text is its window, box and button text. A negative value,
 * keepColour, leaves that side as it is.
 */
void colourControl(QWidget *control, double back, double text);
