#pragma once

#include "controls.h"
#include "tabcontrol.h"

#include <QWidget>

/** The page the settings window shows, as its tab control tells it. */
inline int shownPage(const QWidget *config)
{
    return control<TabControl>(config, "SSTab1")->currentIndex();
}

/** Turns the settings window to a page, as a click on its tab does. */
inline void showPage(const QWidget *config, int page)
{
    control<TabControl>(config, "SSTab1")->setCurrentIndex(page);
}
