/*
 * Runs the biorhythm tool window: a chart area, a birth-date label, three legend labels and a
 * hidden advice box. bio_calc fills in missing settings, computes days alive with calculateBio and
 * lays out the chart with bioDrawing. It then hands the segments to the chart area and publishes
 * the results through the shared context, while paintEvent prints the texts on the window surface.
 * Resizes and the followed settings both lead back to bio_calc, and m_calculating keeps bio_calc's
 * own settings writes from starting it again. Hovering over or focusing a legend shows the advice
 * for that cycle's phase, and a left click on the chart hides the window.
 */
#include "biowindow.h"

#include "appcontext.h"
#include "bioadvice.h"
#include "biocalc.h"
#include "biochartarea.h"
#include "colours.h"
#include "focusmark.h"
#include "lineends.h"
#include "plaintext.h"
#include "platform.h"
#include "storedfont.h"
#include "twips.h"
#include "windowplace.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString pGothic = u"ＭＳ Ｐゴシック"_s;
// The chart needs about 4.5 legend heights and a few characters' width to be drawn at all.
constexpr WindowSizeRule sizeRule{3000, 1500, defaultBioWidth, defaultBioHeight};
constexpr double label2Width = 1185;
constexpr double label2Height = 195;
constexpr double text1Width = 2175;
constexpr double text1Height = 1185;
/** The advice box's light cyan, RGB(192,255,255). */
constexpr quint32 adviceBack = 0xFFFFC0;

/** A design width that grows when the installed font needs more room than the design font. */
double fittingWidth(const QLabel *label, double designWidth)
{
    return std::max(designWidth, Twips::fromPx(label->sizeHint().width()));
}

/** The same for the height: Noto CJK's line is taller than the design font's. */
double fittingHeight(const QLabel *label, double designHeight)
{
    return std::max(designHeight, Twips::fromPx(label->sizeHint().height()));
}

} // namespace

BioWindow::BioWindow(AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setWindowFlag(Qt::Tool);
    setFont(storedFont(pGothic, 9));
    const QColor grey = colorFromBgr(Bgr::lightGrey);
    // The window's own light grey with black text, whatever the desktop scheme: the scale
    // texts and the chart's axes are drawn in its text colour.
    setPalette(classicPalette(grey));
    setAutoFillBackground(true);
    // Tracking lets moves without a pressed button reach mouseMoveEvent and the event filter,
    // which decide whether the advice box stays.
    setMouseTracking(true);

    m_picture1 = new BioChartArea(this);
    m_picture1->setObjectName(u"Picture1"_s);
    m_picture1->setMouseTracking(true);
    // The window filters the chart area's events: a move there hides the advice box, and a
    // left-button release inside it closes the window.
    m_picture1->installEventFilter(this);

    m_label2 = new QLabel(this);
    m_label2->setTextFormat(Qt::PlainText); // the birth date fields are typed text
    m_label2->setObjectName(u"Label2"_s);
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setFont(storedFont(pGothic, 8.25));
    colourControl(m_label2, Bgr::lightGrey, Bgr::black);
    m_label2->setMouseTracking(true);
    // Moves over the birth label also hide the advice box, through the same filter.
    m_label2->installEventFilter(this);
    Twips::setGeometry(m_label2, 0, 0, label2Width, label2Height);

    for (int i = 0; i < Bio::cycleCount; ++i) {
        auto *label = new QLabel(bioCycle(i).legend, this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(u"Label1_%1"_s.arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(storedFont(pGothic, 9.75, true));
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        colourControl(label, Bgr::white, bioCycle(i).legendColour);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        // Tab reaches each legend, and the focused one shows its advice as hovering does.
        label->setFocusPolicy(Qt::TabFocus);
        FocusMark::install(label);
        m_label1[size_t(i)] = label;
        // Each legend entry takes the widest and tallest size any of the three needs, so all three
        // stay alike; the loop below applies that size only once all three are measured.
        m_legendWidth = std::max(m_legendWidth, fittingWidth(label, 900));
        m_legendHeight = std::max(m_legendHeight, fittingHeight(label, 240));
    }
    for (QLabel *label : m_label1)
        Twips::setGeometry(label, 0, 0, m_legendWidth, m_legendHeight);

    m_text1 = new QTextEdit(this);
    m_text1->setObjectName(u"Text1"_s);
    m_text1->setReadOnly(true);
    m_text1->setAcceptRichText(false);
    m_text1->setFocusPolicy(Qt::NoFocus);
    m_text1->setFont(storedFont(pGothic, 9));
    colourControl(m_text1, adviceBack, Bgr::black);
    Twips::setGeometry(m_text1, 0, 0, text1Width, text1Height);
    // The box stays hidden until a legend is hovered over or focused.
    m_text1->hide();

    updateCaption();
    Settings s = m_ctx.settings.values();
    const WindowPlace stored{s.bioLeft.toNumber(), s.bioTop.toNumber(), s.bioWidth.toNumber(),
                             s.bioHeight.toNumber()};
    // The four place fields of s are handed to keepReachable and then written back to the model as
    // a group by the assign below.
    const WindowPlace place =
        WindowPlaces::keepReachable(stored, m_ctx.platform.screenSize(), sizeRule, s.bioLeft,
                                    s.bioTop, s.bioWidth, s.bioHeight);
    m_ctx.settings
        .assign<&Settings::bioLeft, &Settings::bioTop, &Settings::bioWidth, &Settings::bioHeight>(
            s);
    Twips::setOuterGeometry(this, place.left, place.top, place.width, place.height);
    // Following starts only after the writes above, so those writes call no follower and start no
    // bio_calc.
    followSettings();
}

BioWindow::~BioWindow() = default;

void BioWindow::followSettings()
{
    SettingsModel &model = m_ctx.settings;
    model.follow<&Settings::titleBarText>(this, [this](int) { updateCaption(); });
    // A chart on view is drawn again for a new birth date or span; a hidden one at its showing.
    model.follow<&Settings::birthYear, &Settings::birthMonth, &Settings::birthDay,
                 &Settings::bioWeeks>(this, [this](int) {
        // A hidden window does not recompute. m_calculating is true while bio_calc itself stores
        // the defaults it filled in, so those writes do not run it again in the middle of its own
        // run.
        if (isVisible() && !m_calculating)
            bio_calc();
    });
}

void BioWindow::updateCaption()
{
    setWindowTitle(
        PlainText::windowTitle(u" Biorythm Chart  "_s + m_ctx.settings.values().titleBarText));
}

void BioWindow::clearChart()
{
    m_drawing.segments.clear();
    m_drawing.texts.clear();
    // Passing the current span keeps the chart area's scale finite while it shows nothing.
    m_picture1->setSegments({}, m_drawing.span);
    update();
}

void BioWindow::bio_calc()
{
    clearChart();
    const QDateTime now = m_ctx.platform.now();
    Settings s = m_ctx.settings.values();
    // The target date in the shared context may be filled in place, and an empty one becomes now;
    // the settings defaults act on the copy s first.
    applyTargetDefaults(s, m_ctx.bio.bioTargetDate, now);
    applyBirthDefault(s, now);
    {
        // The rollback gives m_calculating back its earlier value as the block ends, so followers
        // run normally again afterwards.
        const QScopedValueRollback calculating(m_calculating, true);
        m_ctx.settings.setTogether<&Settings::bioWeeks, &Settings::birthYear, &Settings::birthMonth,
                                   &Settings::birthDay>(-1, s.bioWeeks, s.birthYear, s.birthMonth,
                                                        s.birthDay);
    }
    // The settings are read again after the write, so the calculation uses the values that were
    // actually stored.
    const BioCalculation calc = calculateBio(m_ctx.settings.values(), m_ctx.bio.bioTargetDate);

    const QFontMetricsF metrics(font());
    BioChartInput in;
    in.windowWidth = Twips::outerWidth(this);
    in.windowHeight = Twips::outerHeight(this);
    // c and r are the pixel width and height of "1" in the window font, turned into twips with
    // Twips::perPixel as bioDrawing expects.
    in.c = metrics.horizontalAdvance(u"1"_s) * Twips::perPixel;
    in.r = metrics.height() * Twips::perPixel;
    in.legendWidth = m_legendWidth;
    in.legendHeight = m_legendHeight;
    in.weeks = chartWeeks(m_ctx.settings.values().bioWeeks);
    in.daysAlive = calc.daysAlive;
    in.targetDate = m_ctx.bio.bioTargetDate;
    m_drawing = bioDrawing(in);
    m_daysAlive = calc.daysAlive;

    m_label2->setText(calc.birthText);
    // The label grows when the birth text needs more room than its design size, and it never
    // shrinks below that size.
    Twips::setGeometry(m_label2, 0, 0, fittingWidth(m_label2, label2Width),
                       std::max(label2Height, Twips::fromPx(m_label2->sizeHint().height())));
    applyDrawing();

    // When a date is no real date, daysAlive is published as 0, while birthText carries the reason
    // nothing is charted.
    m_ctx.bio.daysAlive = calc.daysAlive.value_or(0);
    m_ctx.bio.daysAliveText = calc.daysAliveText;
    m_ctx.bio.yearsAliveText = calc.yearsAliveText;
    m_ctx.bio.birthText = calc.birthText;
    // The signal is emitted only after every ctx.bio field is written, so listeners read one
    // complete result.
    emit m_ctx.bioResultsChanged();
}

void BioWindow::applyDrawing()
{
    const BioDrawing &d = m_drawing;
    // A window too small for a chart hides and empties the chart area and hides the advice box
    // with it; the legends are hidden below, so only the birth text stays.
    if (d.chartShown) {
        Twips::setGeometry(m_picture1, d.chart.left(), d.chart.top(), d.chart.width(),
                           d.chart.height());
        m_picture1->setSegments(d.segments, d.span);
        m_picture1->show();
    } else {
        m_picture1->setSegments({}, d.span);
        m_picture1->hide();
        m_text1->hide();
    }
    for (int i = 0; i < Bio::cycleCount; ++i) {
        QLabel *label = m_label1[size_t(i)];
        Twips::setGeometry(label, d.legend[size_t(i)].x(), d.legend[size_t(i)].y(), m_legendWidth,
                           m_legendHeight);
        label->setVisible(d.chartShown);
    }
    // The advice box is raised over the chart and the legends it may overlap.
    m_text1->raise();
    update();
}

void BioWindow::showAdvice(int entry, const QPointF &posPx)
{
    // Without days alive there is no phase to advise on.
    if (!m_daysAlive) {
        m_text1->hide();
        return;
    }
    const QLabel *label = m_label1[size_t(entry)];
    // posPx is relative to the legend. The box is centred on the pointer's x plus the legend's
    // left edge, and it stands 1.5 legend heights below the pointer's y within the legend, with
    // all values turned into twips.
    const double x = Twips::fromPx(qRound(posPx.x()));
    const double y = Twips::fromPx(qRound(posPx.y()));
    const double entryLeft = Twips::fromPx(label->x());
    const double entryHeight = Twips::fromPx(label->height());
    const QString text = LineEnds::toWidget(adviceText(entry, cyclePhase(entry, *m_daysAlive)));
    // Each mouse move over a legend calls this, so the same text is not set again.
    if (m_text1->toPlainText() != text)
        m_text1->setPlainText(text);
    Twips::setGeometry(m_text1, x + entryLeft - text1Width / 2, y + 1.5 * entryHeight, text1Width,
                       adviceBoxHeight(text));
    m_text1->show();
    m_text1->raise();
}

double BioWindow::adviceBoxHeight(const QString &text) const
{
    // The installed fonts set lines wider apart than the design font: grow rather than clip.
    const int frame = m_text1->frameWidth();
    // A separate document laid out at the box's inner width (box width less both frames) gives the
    // height the text needs, and the box keeps at least its design height.
    QTextDocument measure;
    measure.setDefaultFont(m_text1->font());
    measure.setDocumentMargin(m_text1->document()->documentMargin());
    measure.setPlainText(text);
    measure.setTextWidth(Twips::toPx(text1Width) - 2 * frame);
    const int needed = int(std::ceil(measure.size().height())) + 2 * frame;
    return std::max(text1Height, Twips::fromPx(needed));
}

void BioWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every resize recomputes, because the chart's whole layout derives from the outer size.
    bio_calc();
}

void BioWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const double ascent = QFontMetricsF(font()).ascent();
    // Texts hold their top-left corner in twips: dividing by Twips::perPixel gives pixels, and
    // adding the ascent turns that top into the baseline drawText expects.
    for (const BioText &t : m_drawing.texts)
        p.drawText(
            QPointF(t.topLeft.x() / Twips::perPixel, t.topLeft.y() / Twips::perPixel + ascent),
            t.text);
}

void BioWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Any move over the window surface itself hides the advice box.
    m_text1->hide();
    QWidget::mouseMoveEvent(event);
}

bool BioWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Focus on a legend shows its advice as if the pointer stood at the legend's centre, and
    // losing focus hides it.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int i = 0; i < Bio::cycleCount; ++i) {
            const QLabel *label = m_label1[size_t(i)];
            if (watched != label)
                continue;
            if (event->type() == QEvent::FocusIn)
                showAdvice(i, QPointF(label->width() / 2.0, label->height() / 2.0));
            else
                m_text1->hide();
        }
    } else if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (int i = 0; i < Bio::cycleCount; ++i) {
            if (watched == m_label1[size_t(i)]) {
                showAdvice(i, mouse->position());
                return true; // an ignored move would reach the window and hide the box again
            }
        }
        // Moves over the chart or the birth label go on to the base filter but hide the box.
        if (watched == m_picture1 || watched == m_label2)
            m_text1->hide();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == m_picture1) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release still inside the chart area hides the window and marks it not
        // shown; a press dragged off the chart before its release does nothing.
        if (mouse->button() == Qt::LeftButton &&
            m_picture1->rect().contains(mouse->position().toPoint())) {
            m_ctx.state.bioShown = 0;
            hide();
        }
    }
    // Every event except a legend move, which returned true above, continues to the base filter.
    return QWidget::eventFilter(watched, event);
}

void BioWindow::storeBounds()
{
    WindowPlace place;
    Twips::outerGeometry(this, &place.left, &place.top, &place.width, &place.height);
    // A window dragged off the screen is stored where the next opening can reach it.
    place = WindowPlaces::reachable(place, m_ctx.platform.screenSize(), sizeRule);
    SettingsModel &model = m_ctx.settings;
    // The size is stored on every platform, and the place only where the platform can report it.
    model.set<&Settings::bioWidth>(place.width);
    model.set<&Settings::bioHeight>(place.height);
    if (m_ctx.platform.canPlaceWindows()) { // native Wayland tells no place
        model.set<&Settings::bioLeft>(place.left);
        model.set<&Settings::bioTop>(place.top);
    }
}

void BioWindow::closeEvent(QCloseEvent *event)
{
    // While the program is ending, this handler neither stores the bounds nor clears the shown
    // flag.
    if (!m_ctx.state.ending) {
        storeBounds();
        m_ctx.state.bioShown = 0;
    }
    event->accept();
}
