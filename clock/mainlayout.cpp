/*
 * Turns the settings and the measured font sizes into control places in twips for the main window,
 * clamping stored values first. designGeometry gives the starting boxes. layoutRows sizes the
 * rows, indicators and button from rowSizes and then calls placeSideControls. fitPanels then
 * stacks the word and memo panels under the rows and returns the window height it needs when the
 * space runs short. rowCount, rowVisibility and panelMode read the settings' numbers as small
 * choices.
 */
#include "mainlayout.h"

#include "settings.h"
#include "value.h"

#include <algorithm>
#include <cmath>

namespace MainLayout {

namespace {

// Any non-finite value, even +infinity, becomes lo rather than hi, so a missing or broken number
// reads as the smallest size.
double clampFinite(double v, double lo, double hi)
{
    if (!std::isfinite(v))
        return lo;
    return std::clamp(v, lo, hi);
}

} // namespace

MainGeometry designGeometry()
{
    MainGeometry g;
    g.windowWidth = 4965;
    g.windowHeight = 3210;
    g.rows = {TwipsBox{90, 45, 1185, 465}, TwipsBox{1350, 45, 1185, 465},
              TwipsBox{2655, 45, 1185, 465}};
    for (TwipsBox &ind : g.indicators)
        ind = {0, 0, 300, 300};
    g.button = {4410, 570, 320, 320};
    g.mascot = {0, 0, 300, 300};
    g.animation = {0, 0, 300, 300};
    g.wordPanel = {1440, 990, 2130, 615};
    g.memo = {TwipsBox{1440, 1665, 2085, 480}, TwipsBox{1440, 2250, 2085, 480}};
    g.buttonFontSize = 8.25;
    return g;
}

double sanitizedFontSize(const Value &size)
{
    return clampFinite(size.toNumber(), 0, maxFontPoints);
}

double sanitizedIconScale(const Value &scale)
{
    // A 500-point font still gets its 15000-twip icon; beyond that the scale means nothing.
    return clampFinite(scale.toNumber(), 0, maxIconTwips);
}

double sanitizedWindowLength(double twips)
{
    return clampFinite(twips, 0, maxWindowTwips);
}

WindowPlace storedPlace(const Settings &settings)
{
    return {settings.mainLeft.toNumber(), settings.mainTop.toNumber(),
            settings.mainWidth.toNumber(), double(settings.mainHeight)};
}

void keepReachable(Settings &settings, const TwipsSize &screen)
{
    WindowPlaces::keepReachable(storedPlace(settings), screen, windowSizeRule, settings.mainLeft,
                                settings.mainTop, settings.mainWidth, settings.mainHeight);
}

RowSizes rowSizes(const Settings &settings, double twipsPerPoint)
{
    RowSizes sizes;
    const double scale = sanitizedIconScale(settings.iconScale);
    // Each row's icon is its font size in twips times the scale. For example, 12 points at 20
    // twips per point gives iconBase 240, and a scale of 1.5 gives icon 360.
    for (size_t k = 0; k < 3; ++k) {
        sizes.fontSize[k] = sanitizedFontSize(settings.itemFontSize[k]);
        sizes.iconBase[k] = sizes.fontSize[k] * twipsPerPoint;
        sizes.icon[k] = std::min(sizes.iconBase[k] * scale, maxIconTwips);
    }
    return sizes;
}

int rowCount(const Settings &settings)
{
    const double rows = settings.clockRows.toNumber();
    // Only exactly 0 and exactly 1 are special: 2, 3, -1 or 1.5 all give 2, which rowVisibility
    // leaves fully shown.
    if (rows == 0)
        return 0;
    if (rows == 1)
        return 1;
    return 2;
}

RowVisibility rowVisibility(int rowCount)
{
    RowVisibility v;
    // Any other count keeps the defaults, so every row, indicator and picture stays visible.
    if (rowCount == 0) {
        v.rows = {true, false, false};
        v.indicators = {true, false, false};
        v.mascot = false;
        v.animation = false;
    } else if (rowCount == 1) {
        v.rows = {true, true, false};
        v.indicators = {true, true, false};
        v.mascot = true;
        v.animation = false;
    }
    return v;
}

std::optional<PanelMode> panelMode(const Settings &settings, int k)
{
    // The memo flag counts in tens, so both flags at 1 give 11. A fractional or out-of-range flag,
    // such as 0.5 or 2, matches no case and gives nullopt.
    const double sum = settings.todaysWordShow[size_t(k)].toNumber() +
                       10 * settings.memoShow[size_t(k)].toNumber();
    if (sum == 0)
        return PanelMode::None;
    if (sum == 1)
        return PanelMode::Word;
    if (sum == 10)
        return PanelMode::Memo;
    if (sum == 11)
        return PanelMode::Both;
    return std::nullopt;
}

void layoutRows(MainGeometry &g, const RowSizes &sizes, int rowCount)
{
    for (size_t k = 0; k < 3; ++k)
        g.rows[k].height = std::max(sizes.iconBase[k] * 1.03, sizes.textHeight[k]);
    if (rowCount == 0) {
        g.rows[1].height = 0;
        g.rows[2].height = 0;
    } else if (rowCount == 1) {
        g.rows[2].height = 0;
    }
    for (size_t k = 0; k < 3; ++k) {
        g.indicators[k].width = sizes.icon[k];
        g.indicators[k].height = sizes.icon[k];
    }
    g.button.width = std::min(sizes.icon[0], buttonCap);
    g.button.height = g.button.width;
    // The button is centred against the first row's icon base and not its row height, and its side
    // never goes above buttonCap.
    g.button.top = (sizes.iconBase[0] - g.button.height) / 2;
    placeSideControls(g);
    g.buttonFontSize = 0.4 * sizes.fontSize[0];
}

void placeSideControls(MainGeometry &g)
{
    // The button keeps 140 twips from the right edge, so it must be re-placed whenever the window
    // width changes.
    g.button.left = g.windowWidth - g.button.width - 140;

    const std::array<double, 3> icon{g.indicators[0].width, g.indicators[1].width,
                                     g.indicators[2].width};
    const double h0 = g.rows[0].height;
    const double h1 = g.rows[1].height;
    const double h2 = g.rows[2].height;
    // Each top centres an icon inside its own row, and the rows are stacked, so a hidden row
    // (height 0) adds nothing to the rows below it.
    const std::array<double, 3> tops{(h0 - icon[0]) / 2, h0 + (h1 - icon[1]) / 2,
                                     h0 + h1 + (h2 - icon[2]) / 2};

    // The mascot and the animation stand centred under the settings button.
    const auto besideButton = [&](TwipsBox &picture, size_t row) {
        // The picture is never larger than the button, so it stays within the button's column.
        const double side = std::min(icon[row], g.button.height);
        picture.width = side;
        picture.height = side;
        picture.top = tops[row] + (icon[row] - side) / 2;
        picture.left = g.button.left + g.button.width / 2 - side / 2;
    };
    besideButton(g.mascot, 1);
    besideButton(g.animation, 2);

    const double widest = std::max({icon[0], icon[1], icon[2]});
    // All indicators share one centre line, half the widest icon plus 40 twips left of the button.
    // The left is rounded, which keeps icons of different sizes aligned on whole twips.
    const double centre = g.button.left - widest / 2 - 40;
    for (size_t k = 0; k < 3; ++k) {
        g.indicators[k].left = std::round(centre - icon[k] / 2);
        g.indicators[k].top = tops[k];
        g.indicators[k].width = icon[k];
        g.indicators[k].height = icon[k];
    }
}

double rowsHeight(const MainGeometry &g)
{
    return g.rows[0].height + g.rows[1].height + g.rows[2].height + rowsGap;
}

std::optional<double> fitPanels(MainGeometry &g, std::optional<PanelMode> mode)
{
    const double rh = rowsHeight(g);
    const double h = g.windowHeight;
    std::optional<double> wanted;
    if (mode) {
        switch (*mode) {
        case PanelMode::Both:
            // When the word panel leaves no room for a memo, the memo keeps its height and the
            // window asks to grow enough for memoMinimum.
            if (h - rh - g.wordPanel.height - Twips::frameHeight <= 0)
                wanted = rh + g.wordPanel.height + memoMinimum + Twips::frameHeight;
            else
                g.memo[0].height = h - rh - g.wordPanel.height - Twips::frameHeight;
            g.memo[0].top = rh + g.wordPanel.height;
            break;
        case PanelMode::Word:
            // Word mode always asks for a height: the rows, the word panel with 5% to spare, and
            // the frame.
            wanted = rh + 1.05 * g.wordPanel.height + Twips::frameHeight;
            break;
        case PanelMode::Memo:
            g.wordPanel.height = 0;
            g.memo[0].top = rh;
            if (h - rh - Twips::frameHeight < 0)
                wanted = rh + Twips::frameHeight + memoMinimum;
            else
                g.memo[0].height = h - rh - Twips::frameHeight;
            break;
        case PanelMode::None:
            g.wordPanel.height = 0;
            wanted = rh + Twips::frameHeight;
            break;
        }
    }
    g.wordPanel.width = 0.99 * g.windowWidth;
    g.memo[0].width = g.wordPanel.width;
    g.wordPanel.top = rh;
    // Both memo pages share one box, so they swap in place.
    g.memo[1] = g.memo[0];
    g.rows[0].top = 0;
    g.rows[1].top = g.rows[0].height;
    g.rows[2].top = g.rows[0].height + g.rows[1].height;
    return wanted;
}

QList<double> slidePositions(double x0)
{
    QList<double> lefts;
    // With x0 0 there is nothing to slide. For x0 400 the lefts run 390, 380, … 0, then 10 … 400,
    // then 400 once more, 81 in all.
    if (x0 == 0)
        return lefts;
    constexpr int steps = 40;
    lefts.reserve(2 * steps + 1);
    for (int i = 1; i <= steps; ++i)
        lefts.append(x0 - x0 * i / steps);
    for (int i = 1; i <= steps; ++i)
        lefts.append(x0 * i / steps);
    lefts.append(x0);
    return lefts;
}

} // namespace MainLayout
