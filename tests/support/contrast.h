#pragma once

// Text contrast of a window's controls, for the checks under a dark desktop scheme.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <cmath>

namespace Contrast {

/** Relative luminance of a colour (sRGB). */
inline double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

/** The contrast ratio of two colours, 1 to 21. */
inline double ratio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/** A dark desktop scheme: light texts on dark backgrounds in every role. */
inline QPalette darkPalette()
{
    const QColor light(230, 230, 230);
    QPalette pal(light, QColor(53, 53, 53), QColor(90, 90, 90), QColor(20, 20, 20),
                 QColor(40, 40, 40), light, Qt::white, QColor(30, 30, 30), QColor(45, 45, 45));
    pal.setColor(QPalette::ButtonText, light);
    pal.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    return pal;
}

/** Sets the dark scheme for as long as it lives; the earlier palette comes back after. */
class DarkScheme
{
public:
    DarkScheme() : m_saved(QApplication::palette()) { QApplication::setPalette(darkPalette()); }
    ~DarkScheme() { QApplication::setPalette(m_saved); }
    DarkScheme(const DarkScheme &) = delete;
    DarkScheme &operator=(const DarkScheme &) = delete;

private:
    QPalette m_saved;
};

/** The colour a control's text is drawn on: its own fill, else the nearest filled parent's. */
inline QColor backgroundOf(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

/** Text and background of a control that shows text, or false when it shows none. */
inline bool textColours(const QWidget *w, QColor *text, QColor *back)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
        *text = e->palette().color(QPalette::Text);
        *back = e->palette().color(QPalette::Base);
        return true;
    }
    if (const auto *a = qobject_cast<const QAbstractScrollArea *>(w)) {
        *text = a->palette().color(QPalette::Text);
        *back = a->viewport()->palette().color(a->viewport()->backgroundRole());
        return true;
    }
    if (const auto *b = qobject_cast<const QPushButton *>(w)) {
        if (b->text().isEmpty())
            return false;
        *text = b->palette().color(QPalette::ButtonText);
        *back =
            b->isFlat() ? backgroundOf(w->parentWidget()) : b->palette().color(QPalette::Button);
        return true;
    }
    const bool shows =
        (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->text().isEmpty()) ||
        (qobject_cast<const QAbstractButton *>(w) &&
         !static_cast<const QAbstractButton *>(w)->text().isEmpty()) ||
        qobject_cast<const QGroupBox *>(w) || qobject_cast<const QTabBar *>(w) || w->isWindow();
    if (!shows)
        return false;
    *text = w->palette().color(w->foregroundRole());
    // A group box's caption and a tab's text lie on the parent's colour.
    *back = qobject_cast<const QGroupBox *>(w) || qobject_cast<const QTabBar *>(w)
                ? backgroundOf(w->parentWidget() ? w->parentWidget() : w)
                : backgroundOf(w);
    return true;
}

/** Every visible control of window (and the window itself) whose text contrast is below min. */
inline QStringList lowContrast(const QWidget *window, double min = 4.5)
{
    QStringList faults;
    QList<const QWidget *> all{window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisibleTo(window))
            all << w;
    for (const QWidget *w : all) {
        // The insides of scroll areas are checked with their area.
        if (w->parentWidget() && qobject_cast<const QAbstractScrollArea *>(w->parentWidget()))
            continue;
        QColor text, back;
        if (!textColours(w, &text, &back))
            continue;
        const double r = ratio(text, back);
        if (r < min)
            faults << QStringLiteral("%1 %2 \"%3\": %4 on %5 is %6:1")
                          .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                               w->property("text").toString().left(20), text.name(), back.name())
                          .arg(r, 0, 'f', 2);
    }
    return faults;
}

} // namespace Contrast
