// Keys for the main window's mouse commands, chosen so that none of them is a text-editing key.
#include "timemain.h"

#include "appcontext.h"
#include "clockrow.h"
#include "memopad.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

/** Shows which clock row has the keyboard: its sunken panel becomes a plain black box. */
class RowFocusMark final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            if (auto *row = qobject_cast<QFrame *>(watched)) {
                const bool focused = event->type() == QEvent::FocusIn;
                row->setFrameStyle(focused ? (QFrame::Box | QFrame::Plain)
                                           : (QFrame::Panel | QFrame::Sunken));
            }
        }
        return false;
    }
};

} // namespace

void TimeMain::createKeys()
{
    // Ctrl+PgUp / Ctrl+PgDn turn the memo page (Shift + left click), F8 folds or unfolds the
    // panels (right click on the settings button).
    for (const QKeySequence &key :
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_PageUp)}) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
            if (m_ctx.settings.values().memoShow[0].toNumber() != 0)
                onMemoMouseDown(Qt::LeftButton, Qt::ShiftModifier);
        });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this,
            [this] { onSettingsButtonMouseDown(Qt::RightButton); });

    // A clock row reached with Tab steps its city with the arrows: Left as a left click
    // (the previous city), Right as a right click (the next one).
    auto *mark = new RowFocusMark(this);
    for (int k = 0; k < 3; ++k) {
        ClockRow *row = m_rows[size_t(k)];
        row->setFocusPolicy(Qt::TabFocus);
        row->installEventFilter(mark);
        const auto step = [this, k](Qt::MouseButton button) { onRowMouseDown(k, button); };
        connect(
            new QShortcut(QKeySequence(Qt::Key_Left), row, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [step] { step(Qt::LeftButton); });
        connect(
            new QShortcut(QKeySequence(Qt::Key_Right), row, nullptr, nullptr, Qt::WidgetShortcut),
            &QShortcut::activated, this, [step] { step(Qt::RightButton); });
    }
}

void TimeMain::focusFirstControl()
{
    // The memo page the user writes in, else the upper clock row; never the greeting panel.
    QPlainTextEdit *memo = m_pad->box(m_ctx.state.currentMemoPage == 1 ? 1 : 0);
    if (m_ctx.settings.values().memoShow[0].toNumber() != 0 && !memo->isHidden())
        memo->setFocus(Qt::OtherFocusReason);
    else
        m_rows[0]->setFocus(Qt::OtherFocusReason);
}
