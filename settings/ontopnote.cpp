/*
 * Where the platform cannot place windows, hides an always-on-top group's options and returns a
 * label with a tooltip in their place; elsewhere it changes nothing and returns nullptr.
 */
#include "ontopnote.h"

#include "optiongroup.h"
#include "pagelayout.h"
#include "platform.h"

#include <QLabel>
#include <QRadioButton>

QLabel *explainNoOnTop(Platform &platform, const OptionGroup &group, QWidget *frame, double left,
                       double top, double width, double height)
{
    if (platform.canPlaceWindows())
        return nullptr;
    // Options are only hidden, so the group keeps its buttons and indices.
    for (int i = 0; i < group.count(); ++i)
        group.option(i)->hide();
    QLabel *note = PageLayout::label(frame, QStringLiteral("Wayland では使えません"), left, top,
                                     width, height);
    note->setToolTip(QStringLiteral("Wayland ではウィンドウを常に手前に置けません。"
                                    "X11（XWayland）のデスクトップでは使えます。"));
    return note;
}
