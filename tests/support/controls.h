#pragma once

#include <QLatin1StringView>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <type_traits>

/**
 * A window's control found by its name, as the user's tools and Qt's own tests find it: name
 * alone, or name and index for a member of a control array ("Label20_3"). No name finds the one
 * child of that type (a settings page). A missing control ends the test run, naming it.
 */
template <typename T> T *control(const QObject *window, const char *name = "", int index = -1)
{
    QString full = QLatin1StringView(name);
    if (index >= 0)
        full += u'_' + QString::number(index);
    T *found = window->findChild<T *>(full);
    if (!found)
        qFatal("no %s named \"%s\"", T::staticMetaObject.className(), qPrintable(full));
    return found;
}

/** The same for a window held by reference or by smart pointer. */
template <typename T, typename Window>
requires(!std::is_convertible_v<const Window &, const QObject *>) T *control(const Window &window,
                                                                             const char *name = "",
                                                                             int index = -1)
{
    if constexpr (std::is_base_of_v<QObject, Window>)
        return control<T>(static_cast<const QObject *>(&window), name, index);
    else
        return control<T>(static_cast<const QObject *>(&*window), name, index);
}
