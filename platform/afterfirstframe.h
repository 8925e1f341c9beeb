#pragma once

#include <functional>

class QWidget;

/** Runs work once, as soon as window's first frame is drawn: for what the screen can do
 * without at first (the program icon's vector art), so that it does not delay the window. */
void afterFirstFrame(QWidget *window, std::function<void()> work);
