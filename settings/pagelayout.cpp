#include "pagelayout.h"

#include "colours.h"
#include "focusmark.h"
#include "storedfont.h"
#include "twips.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

namespace {

/** An option button that takes a click anywhere on its rectangle, caption or not. */
class OptionButton final : public QRadioButton
{
public:
    OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent) {}

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// An option button or check box is never lower than its indicator needs.
constexpr double minimumOptionHeight = 240.0;

// A new control with its look, at its place in twips.
template <typename Control>
Control *placed(Control *control, const PageLayout::Look &look, double left, double top,
                double width, double height)
{
    PageLayout::applyLook(control, look);
    Twips::setGeometry(control, left, top, width, height);
    return control;
}

/** The size a control's text needs in its font, or an invalid size for controls that need none. */
QSize neededSize(const QWidget *c)
{
    const QFontMetrics fm(c->font());
    const QRect page(0, 0, 100000, 100000);
    if (const auto *b = qobject_cast<const QAbstractButton *>(c)) {
        if (b->text().isEmpty() || b->property("elidesText").toBool())
            return {};
        const QSize text = fm.boundingRect(page, 0, b->text()).size();
        if (qobject_cast<const QPushButton *>(c))
            return {text.width() + 4, text.height()};
        const bool radio = qobject_cast<const QRadioButton *>(c) != nullptr;
        const QStyle *style = c->style();
        const int indicator = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                       : QStyle::PM_IndicatorWidth,
                                                 nullptr, c) +
                              style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                       : QStyle::PM_CheckBoxLabelSpacing,
                                                 nullptr, c);
        return {indicator + text.width(), std::max(fm.height(), text.height())};
    }
    if (const auto *l = qobject_cast<const QLabel *>(c)) {
        if (l->text().isEmpty() || !l->pixmap().isNull() || l->property("elidesText").toBool())
            return {};
        if (l->wordWrap())
            return {l->width(), l->heightForWidth(l->width())};
        const int frame = 2 * l->frameWidth();
        const QSize text = fm.boundingRect(page, 0, l->text()).size();
        return {text.width() + frame, text.height() + frame};
    }
    if (qobject_cast<const QLineEdit *>(c))
        return {c->width(), fm.height() + 2};
    // A text only to be read is shown whole where there is room.
    if (const auto *t = qobject_cast<const QTextEdit *>(c); t && t->isReadOnly()) {
        // Measured on a copy: a hidden box has not laid out its own text yet.
        const std::unique_ptr<QTextDocument> text(t->document()->clone());
        text->setTextWidth(t->width() - 2 * t->frameWidth());
        return {c->width(), qCeil(text->size().height()) + 2 * t->frameWidth()};
    }
    return {};
}

/** How far a control may grow down: to its parent's edge or the next control below it. */
int roomBelow(const QWidget *c)
{
    const QWidget *outer = c->parentWidget();
    if (!outer)
        return 0;
    int limit = outer->height() - 3;
    // Hidden controls count too: they show later in their place (the summer-time page's list
    // of the rows' cities appears once a row holds one).
    for (const QWidget *s : outer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (s != c && s->y() > c->y() && s->x() < c->geometry().right() &&
            s->geometry().right() > c->x())
            limit = std::min(limit, s->y() - 1);
    }
    return limit - c->geometry().bottom();
}

/** Where a frame's controls may start: below its top line, whose place the style decides. */
int contentsTop(const QGroupBox *box)
{
    QStyleOptionGroupBox o;
    o.initFrom(box);
    o.text = box->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect contents =
        box->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxContents, box);
    return contents.top() + 1;
}

/**
 * A frame whose top line lies lower than its first row (a font with a tall line, or a style
 * that draws the title above the line) moves all its controls down together, just enough;
 * it grows as far as its parent allows, and its lowest text box gives up the rest.
 */
void clearTopLine(QGroupBox *box)
{
    QList<QWidget *> inside;
    int first = box->height();
    int last = 0;
    for (QWidget *c : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c->isHidden() && !c->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        inside << c;
        first = std::min(first, c->y());
        last = std::max(last, c->geometry().bottom());
    }
    const int shift = contentsTop(box) - first;
    if (inside.isEmpty() || shift <= 0)
        return;
    for (QWidget *c : inside)
        c->move(c->x(), c->y() + shift);
    const int missing = last + shift + 3 - box->height();
    if (missing <= 0)
        return;
    const int grow = std::clamp(roomBelow(box), 0, missing);
    box->resize(box->width(), box->height() + grow);
    if (grow == missing)
        return;
    // Text boxes and empty backdrops can spare some height; nothing else is cut.
    for (QWidget *c : inside) {
        const auto *l = qobject_cast<const QLabel *>(c);
        const bool spare = qobject_cast<QAbstractScrollArea *>(c) ||
                           (l && l->text().isEmpty() && l->pixmap().isNull());
        if (spare && c->geometry().bottom() + 3 > box->height())
            c->resize(c->width(), box->height() - 3 - c->y());
    }
    // A control still too low goes back up into free room, staying inside a backdrop's
    // border; a caption without that room gets a smaller font below.
    for (QWidget *c : inside) {
        const int excess = c->geometry().bottom() + 5 - box->height();
        if (excess <= 0)
            continue;
        const QRect up = c->geometry().translated(0, -excess);
        const bool free = std::none_of(inside.begin(), inside.end(), [&](const QWidget *o) {
            const auto *l = qobject_cast<const QLabel *>(o);
            const bool backdrop = l && l->text().isEmpty() && l->pixmap().isNull();
            return o != c && !backdrop && o->y() < c->y() && o->geometry().intersects(up);
        });
        if (free)
            c->move(up.topLeft());
    }
}

bool overlapsSideways(const QWidget *a, const QWidget *b)
{
    return a->x() <= b->geometry().right() && b->x() <= a->geometry().right();
}

/**
 * A caption above another control that a taller font makes reach into it moves up into the
 * free room above it, just enough; without that room its font gets smaller.
 */
void clearControlBelow(QLabel *l)
{
    if (l->text().isEmpty() || !l->pixmap().isNull() || l->frameShape() != QFrame::NoFrame ||
        l->autoFillBackground() || !(l->alignment() & Qt::AlignTop))
        return;
    const QWidget *outer = l->parentWidget();
    const auto *frame = qobject_cast<const QGroupBox *>(outer);
    const QList<QWidget *> siblings = outer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *below : siblings) {
        if (below == l || below->isHidden() || below->y() <= l->y() || !overlapsSideways(l, below))
            continue;
        const int overlap = l->y() + neededSize(l).height() - below->y();
        if (overlap <= 0)
            continue;
        int top = frame ? contentsTop(frame) : 0;
        for (const QWidget *above : siblings) {
            if (above != l && !above->isHidden() && above->y() < l->y() &&
                overlapsSideways(l, above))
                top = std::max(top, above->geometry().bottom() + 1);
        }
        if (l->y() - overlap >= top) {
            l->move(l->x(), l->y() - overlap);
            continue;
        }
        const double points = l->font().pointSizeF();
        for (double p = points; l->y() + neededSize(l).height() > below->y() && p > points * 0.7;) {
            p -= 0.25;
            QFont smaller = l->font();
            smaller.setPointSizeF(p);
            l->setFont(smaller);
        }
    }
}

} // namespace

namespace PageLayout {

void growToFit(QWidget *page)
{
    // Outer frames first: their controls (inner frames among them) move before those measure.
    for (QGroupBox *box : page->findChildren<QGroupBox *>())
        clearTopLine(box);
    for (QWidget *c : page->findChildren<QWidget *>()) {
        const QWidget *parent = c->parentWidget();
        // Only the page's own controls: the insides of text boxes and scroll bars are Qt's.
        if (!parent || qobject_cast<const QAbstractScrollArea *>(parent) ||
            qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()))
            continue;
        QSize need = neededSize(c);
        if (!need.isValid())
            continue;
        const QRect at = c->geometry();
        // A frame too low for its text grows down as far as its own parent allows.
        QWidget *box = c->parentWidget();
        const int missing = at.y() + need.height() - box->height();
        if (missing > 0 && qobject_cast<QGroupBox *>(box) && box->parentWidget()) {
            const int room = roomBelow(box);
            if (room > 0)
                box->resize(box->width(), box->height() + std::min(missing, room));
        }
        const auto fit = [&] {
            const int w = std::min(std::max(at.width(), need.width()), box->width() - at.x());
            const int h = std::min(std::max(at.height(), need.height()), box->height() - at.y());
            c->resize(std::max(w, at.width()), std::max(h, at.height()));
            return need.width() <= c->width() && need.height() <= c->height();
        };
        // Where no room is left, the text gets a little smaller until it fits.
        const double points = c->font().pointSizeF();
        for (double p = points; !fit() && p > points * 0.7;) {
            p -= 0.25;
            QFont smaller = c->font();
            smaller.setPointSizeF(p);
            c->setFont(smaller);
            need = neededSize(c);
        }
        if (auto *l = qobject_cast<QLabel *>(c))
            clearControlBelow(l);
    }
}

void applyLook(QWidget *control, const Look &look)
{
    control->setFont(
        storedFont(look.fontName.isEmpty() ? QStringLiteral("ＭＳ Ｐゴシック") : look.fontName,
                   look.points, look.bold));
    colourControl(control, look.backColor, look.foreColor);
}

QGroupBox *frame(QWidget *parent, const QString &caption, double left, double top, double width,
                 double height, const Look &look)
{
    auto *box = placed(new QGroupBox(caption, parent), look, left, top, width, height);
    // The frame's caption font must not leak into its children.
    box->setStyleSheet(QString());
    return box;
}

QLabel *label(QWidget *parent, const QString &text, double left, double top, double width,
              double height, const Look &look)
{
    auto *l = placed(new QLabel(text, parent), look, left, top, width, height);
    l->setTextFormat(Qt::PlainText); // captions and the values shown from the files alike
    if (look.border)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Captions start at the top of their box, so a caption above a box never runs into it.
    l->setAlignment(Qt::AlignTop | (look.centred ? Qt::AlignHCenter : Qt::AlignLeft));
    return l;
}

QRadioButton *option(QWidget *parent, const QString &caption, double left, double top, double width,
                     double height, const Look &look)
{
    return placed(new OptionButton(caption, parent), look, left, top, width,
                  std::max(height, minimumOptionHeight));
}

QCheckBox *checkBox(QWidget *parent, const QString &caption, double left, double top, double width,
                    double height, const Look &look)
{
    return placed(new QCheckBox(caption, parent), look, left, top, width,
                  std::max(height, minimumOptionHeight));
}

QPushButton *button(QWidget *parent, const QString &caption, double left, double top, double width,
                    double height, const Look &look)
{
    return placed(new QPushButton(caption, parent), look, left, top, width, height);
}

QPlainTextEdit *textBox(QWidget *parent, double left, double top, double width, double height,
                        const Look &look)
{
    return placed(new QPlainTextEdit(parent), look, left, top, width, height);
}

QLineEdit *lineBox(QWidget *parent, double left, double top, double width, double height,
                   const Look &look)
{
    auto *e = placed(new QLineEdit(parent), look, left, top, width, height);
    if (look.centred)
        e->setAlignment(Qt::AlignCenter);
    return e;
}

QLabel *picture(QWidget *parent, Art art, int index, double left, double top, double width,
                double height)
{
    auto *p = new QLabel(parent);
    Twips::setGeometry(p, left, top, width, height);
    const int side = std::max(1, std::min(p->width(), p->height()));
    p->setPixmap(artPixmap(art, index, side, p->devicePixelRatioF()));
    p->setScaledContents(true);
    return p;
}

QPushButton *pictureButton(QWidget *parent, Art art, const QString &accessibleName, double left,
                           double top, double width, double height)
{
    auto *b = new QPushButton(parent);
    b->setFlat(true);
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    Twips::setGeometry(b, left, top, width, height);
    const int side = std::max(1, std::min(b->width(), b->height()) - 2);
    b->setIcon(QIcon(artPixmap(art, 0, side, b->devicePixelRatioF())));
    b->setIconSize(QSize(side, side));
    FocusMark::install(b);
    return b;
}

} // namespace PageLayout
