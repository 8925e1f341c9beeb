#pragma once

#include "twipsunits.h"

class QWidget;

/** Twips (1/1440 inch) as stored in the files, and Qt's device-independent pixels (96 dpi). */
namespace Twips {

constexpr double perPixel = 15.0;

int toPx(double twips);
double fromPx(int px);

/** Places a top-level window from a stored outer rectangle (left, top, width, height in twips). */
void setOuterGeometry(QWidget *window, double left, double top, double width, double height);
/** The stored outer rectangle of a top-level window: position of its frame, client + frame
 * allowance. */
void outerGeometry(const QWidget *window, double *left, double *top, double *width, double *height);
/** Outer height or width of a top-level window in twips (client + frame allowance). */
double outerHeight(const QWidget *window);
double outerWidth(const QWidget *window);
/** Sets only the outer height (client height = height - 345). */
void setOuterHeight(QWidget *window, double height);

/** Places a child control from twips relative to its parent. */
void setGeometry(QWidget *control, double left, double top, double width, double height);

} // namespace Twips
