#pragma once

#include "controls.h"
#include "mainlayout.h"
#include "twips.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <cmath>

// The main window's places as the screen shows them: each control found by its name, its
// pixels turned back into twips by the one conversion. The screen has whole pixels only, so a
// length the layout computed in twips shows within the rounding of the terms it sums.

/** A control's place in twips as it stands on the screen. */
inline TwipsBox shownBox(const QWidget *control)
{
    const QRect r = control->geometry();
    return {Twips::fromPx(r.x()), Twips::fromPx(r.y()), Twips::fromPx(r.width()),
            Twips::fromPx(r.height())};
}

/** The main window's controls and outer size in twips, as it shows them now. */
inline MainGeometry shownGeometry(const QWidget *main)
{
    MainGeometry g;
    g.windowWidth = Twips::outerWidth(main);
    g.windowHeight = Twips::outerHeight(main);
    for (int k = 0; k < 3; ++k) {
        g.rows[size_t(k)] = shownBox(control<QWidget>(main, "Label1", k));
        g.indicators[size_t(k)] = shownBox(control<QWidget>(main, "Image1", k));
    }
    g.button = shownBox(control<QWidget>(main, "Command1"));
    g.mascot = shownBox(control<QWidget>(main, "Image4"));
    g.animation = shownBox(control<QWidget>(main, "Image5"));
    g.wordPanel = shownBox(control<QWidget>(main, "Text2"));
    for (int k = 0; k < 2; ++k)
        g.memo[size_t(k)] = shownBox(control<QWidget>(main, "Text3", k));
    g.buttonFontSize = control<QWidget>(main, "Command1")->font().pointSizeF();
    return g;
}

/** A length shown on the screen against the twips the layout gives it: within two pixels,
 *  the rounding of a sum of a few rounded places. */
#define QCOMPARE_SHOWN(shown, expected)                                                            \
    QVERIFY2(std::abs(double(shown) - double(expected)) <= 2 * Twips::perPixel,                    \
             qPrintable(QStringLiteral("shown %1 twips, expected %2").arg(shown).arg(expected)))
