#pragma once

class OptionGroup;
class Platform;
class QLabel;
class QWidget;

/**
 * Where the window system keeps no window on top (native Wayland), hides an always-on-top
 * option group and shows a short note in its place (twips, relative to frame); returns the note,
 * or nullptr where the options work.
 */
QLabel *explainNoOnTop(Platform &platform, const OptionGroup &group, QWidget *frame, double left,
                       double top, double width, double height);
