// The panels: fold and unfold, double-click hiding, memo pages, scrolling and saving them.
#include "timemain.h"

#include "appcontext.h"
#include "clockrow.h"
#include "memopad.h"
#include "platform.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

// Right-click only, and only when the settings page wants at least one panel (element 1 of
// todaysWordShow or memoShow). It toggles panelsExpanded: unfolding follows the mode read from
// element 1, and folding writes 0 into element 0 of both panel settings. When panelMode gives none
// of the three modes, only the page copy and re-fit at the end of the unfold run.
void TimeMain::onSettingsButtonMouseDown(Qt::MouseButton button)
{
    SettingsModel &model = m_ctx.settings;
    const Settings &s = model.values();
    RuntimeState &state = m_ctx.state;
    if (s.todaysWordShow[1].toNumber() == 0 && s.memoShow[1].toNumber() == 0)
        return;
    if (button != Qt::RightButton)
        return;
    if (state.panelsExpanded == 0) {
        state.panelsExpanded = 1;
        // The mode comes from element 1, the settings page's wish, not from element 0, which this
        // handler itself writes.
        const std::optional<PanelMode> wanted = MainLayout::panelMode(s, 1);
        // Each new window height below adds the panels and the frame to this height of the rows.
        // For example, rows 1500 and a memo of 3000 give 1500 + frameHeight + 3000 in Memo mode.
        const double rows = MainLayout::rowsHeight(m_geo);
        if (wanted == PanelMode::Both) {
            m_geo.memo[0].height = state.memoHeight;
            m_geo.memo[1].height = state.memoHeight;
            m_geo.wordPanel.height = MainLayout::wordPanelHeight;
            model.set<&Settings::todaysWordShow>(0, Value(1));
            model.set<&Settings::memoShow>(0, Value(1));
            m_wordPanelVisible = true;
            m_memoVisible[0] = true;
            applyGeometry();
            setWindowHeightTwips(rows + m_geo.wordPanel.height + Twips::frameHeight +
                                 m_geo.memo[0].height);
        } else if (wanted == PanelMode::Word) {
            m_geo.wordPanel.height = MainLayout::wordPanelHeight;
            m_geo.memo[0].height = 0;
            m_geo.memo[1].height = 0;
            model.set<&Settings::todaysWordShow>(0, Value(1));
            m_wordPanelVisible = true;
            applyGeometry();
            setWindowHeightTwips(rows + m_geo.wordPanel.height + Twips::frameHeight);
        } else if (wanted == PanelMode::Memo) {
            m_geo.wordPanel.height = 0;
            m_geo.memo[0].height = state.memoHeight;
            m_geo.memo[1].height = state.memoHeight;
            model.set<&Settings::memoShow>(0, Value(1));
            m_memoVisible[0] = true;
            applyGeometry();
            setWindowHeightTwips(rows + Twips::frameHeight + m_geo.memo[0].height);
        }
        // The back page takes the front page's whole box, so a page turn shows it in the same
        // place and at the same height.
        m_geo.memo[1] = m_geo.memo[0];
        applyGeometry();
        // The fit does nothing while the window is not in its normal state or the fit is held.
        Time_main_resize();
    } else {
        // Only element 0 is written. The followers of these settings return at once for element 0,
        // so this handler does its own layout.
        model.set<&Settings::todaysWordShow>(0, Value(0));
        m_geo.wordPanel.height = 0;
        model.set<&Settings::memoShow>(0, Value(0));
        // Kept in state so the next unfold, or showMemoPanel, gives both pages this height back.
        state.memoHeight = m_geo.memo[0].height;
        state.panelsExpanded = 0;
        applyGeometry();
        Time_main_resize();
    }
}

// Element 1 stays as it was, so a later right-click on the settings button can still unfold the
// word panel.
void TimeMain::onWordPanelDoubleClick()
{
    m_ctx.settings.set<&Settings::todaysWordShow>(0, Value(0));
    m_geo.wordPanel.height = 0;
    applyGeometry();
    Time_main_resize();
}

// The memo heights are left to the fit, which reads the panel mode from the settings just written.
// The current height is saved first so the pad can come back at that height.
void TimeMain::onMemoDoubleClick()
{
    m_ctx.settings.set<&Settings::memoShow>(0, Value(0));
    m_ctx.state.memoHeight = m_geo.memo[0].height;
    applyGeometry();
    Time_main_resize();
}

bool TimeMain::onMemoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Shift must be the only modifier held. Shift+Alt masks to Shift|Alt, not Shift, so that click
    // returns false and reaches the text box.
    constexpr Qt::KeyboardModifiers held =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (button != Qt::LeftButton || (modifiers & held) != Qt::ShiftModifier)
        return false;
    // Returning true lets eventFilter swallow the press, so the click turns the page instead of
    // placing the text cursor.
    turnMemoPage();
    // Any currentMemoPage other than 1 counts as the front page.
    QPlainTextEdit *box = m_pad->box(m_ctx.state.currentMemoPage == 1 ? 1 : 0);
    if (box->isVisible())
        box->setFocus(Qt::MouseFocusReason);
    return true;
}

// If turnPage returns the same page, the second assignment wins and that page stays visible.
void TimeMain::turnMemoPage()
{
    const int page = m_ctx.state.currentMemoPage == 1 ? 1 : 0;
    const int next = m_pad->turnPage();
    m_memoVisible[size_t(page)] = false;
    m_memoVisible[size_t(next)] = true;
    applyGeometry();
}

void TimeMain::showMemoPage(int page)
{
    // A page other than 0 or 1 never matches, so it always turns once.
    if (page != (m_ctx.state.currentMemoPage == 1 ? 1 : 0))
        turnMemoPage();
}

void TimeMain::scrollFrontMemo(int lines)
{
    m_ctx.platform.scrollTextLines(m_pad->box(0), lines);
}

void TimeMain::scrollFrontMemoToToday()
{
    // A page scrolls by at most its number of lines, so this many up reaches its first line
    // wherever the reader left it (and never fewer than the hundred it always went up).
    const int lines = m_pad->box(0)->document()->blockCount();
    // A 40-line page scrolls up 100 lines and a 250-line page scrolls up 250. The next call then
    // counts memoTodayLine lines down from the top.
    scrollFrontMemo(-std::max(100, lines));
    scrollFrontMemo(m_ctx.memoTodayLine);
}

QString TimeMain::memoBoxText(int page) const
{
    // Gives an empty text while the pad has not been made yet. setMemoBoxText, flushMemoPage and
    // adoptMemoFile have no such check.
    return m_pad ? m_pad->text(page) : QString();
}

bool TimeMain::setMemoBoxText(int page, const QString &crlfText)
{
    return m_pad->setText(page, crlfText);
}

bool TimeMain::flushMemoPage(int page)
{
    return m_pad->flushPage(page);
}

void TimeMain::adoptMemoFile(int page, const QString &path, const QString &crlfText,
                             const DiskVersion &version)
{
    m_pad->adoptFile(page, path, crlfText, version);
}

bool TimeMain::isMemoViewport(const QObject *watched) const
{
    // A QPlainTextEdit receives its mouse events on its viewport, so the viewports are compared,
    // not the boxes.
    return m_pad && (watched == m_pad->box(0)->viewport() || watched == m_pad->box(1)->viewport());
}

// Only presses and double-clicks are handled. A press on a row is always consumed, whatever the
// button. A press on the settings button is consumed only for buttons other than left. A memo
// press is consumed only for Shift-left. A double-click on the word panel or a memo hides that
// panel.
bool TimeMain::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonPress) {
        for (int k = 0; k < 3; ++k) {
            if (watched == m_rows[size_t(k)]) {
                onRowMouseDown(k, mouse->button());
                return true;
            }
        }
        if (watched == m_button && mouse->button() != Qt::LeftButton) {
            onSettingsButtonMouseDown(mouse->button());
            return true;
        }
        if (isMemoViewport(watched)) {
            if (onMemoMouseDown(mouse->button(), mouse->modifiers()))
                return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    // The word panel and the pad are checked for null because they are made with the first layout.
    if (m_wordPanel && watched == m_wordPanel->viewport()) {
        onWordPanelDoubleClick();
        return true;
    }
    if (isMemoViewport(watched)) {
        onMemoDoubleClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The window is restored and raised even when no line is found and the requested line is past the
// end.
void TimeMain::showScheduleLine(const QString &text, int line)
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    showMemoPage(0);
    QPlainTextEdit *box = m_pad->box(0);
    QTextDocument *doc = box->document();
    int found = -1;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const int at = block.blockNumber();
        if (block.text().trimmed() == text &&
            (found < 0 || std::abs(at - line) < std::abs(found - line)))
            found = at;
    }
    // With no match the line number itself is used. A number outside the document gives an invalid
    // block, and nothing more happens.
    const QTextBlock target = doc->findBlockByNumber(found >= 0 ? found : line);
    if (!target.isValid())
        return;
    box->setTextCursor(QTextCursor(target));
    box->ensureCursorVisible();
    if (box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
}
