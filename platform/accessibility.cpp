#include "accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *windowInterface(const QString &key, QObject *object)
{
    // Only the program's windows: classes made straight from QWidget, asked for by their own
    // name (Qt asks again for each base class when this answers nothing).
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    const QMetaObject *meta = object->metaObject();
    if (meta->superClass() != &QWidget::staticMetaObject || key != QLatin1String(meta->className()))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void installWindowAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(windowInterface);
}
