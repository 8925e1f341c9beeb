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
/** Sets the text roles (window, box and button text) and the background roles of a control. */
void setControlColours(QWidget *control, const QColor &text, const QColor &back);
