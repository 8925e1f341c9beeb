/*
 * Builds a reminder as a frameless, always-on-top tool window with a title, a body and two
 * buttons, then places it in the lower right of the primary screen's available area. The
 * constructor wires the open button to run the stored callback and then close, and the other
 * button to close only. showInCorner looks at the other visible top-level widgets that share this
 * object name and stacks the new one 8 pixels above the highest of them.
 */
#include "reminderwindow.h"

#include "plaintext.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

ReminderWindow::ReminderWindow(const ReminderNotice &notice, std::function<void()> onChosen)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_onChosen(std::move(onChosen))
{
    setObjectName(u"reminderWindow"_s);
    // A closed reminder deletes itself, so each window is shown once; it has no parent to delete
    // it otherwise.
    setAttribute(Qt::WA_DeleteOnClose);
    // With WindowDoesNotAcceptFocus, showing the window leaves keyboard focus in whatever window
    // the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(u"TamoTime 予定のお知らせ"_s);
    // A bubble like the desktop's own notifications: no title bar, a border of its own.
    setFrameShape(QFrame::Box);
    // Without a title bar or system frame, the widget has to paint its own background.
    setAutoFillBackground(true);

    // Without a title bar, a line says whose window it is.
    auto *from = new QLabel(u"TamoTime　予定のお知らせ"_s, this);
    QFont small = from->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    from->setFont(small);
    // The palette's placeholder colour draws this line dimmer than the title and body.
    from->setForegroundRole(QPalette::PlaceholderText);
    auto *title = new QLabel(notice.title, this);
    title->setObjectName(u"reminderTitle"_s);
    // Plain text, so markup in a notice's title is shown as typed rather than interpreted.
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *body = new QLabel(notice.body, this);
    body->setObjectName(u"reminderBody"_s);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);

    auto *open = new QPushButton(u"予定を開く"_s, this);
    open->setObjectName(u"reminderOpen"_s);
    auto *dismiss = new QPushButton(u"閉じる"_s, this);
    dismiss->setObjectName(u"reminderClose"_s);
    for (QPushButton *button : {open, dismiss})
        button->setFocusPolicy(Qt::NoFocus);
    // An empty callback is skipped. The callback runs before close(), while the window still
    // exists.
    connect(open, &QPushButton::clicked, this, [this] {
        if (m_onChosen)
            m_onChosen();
        close();
    });
    connect(dismiss, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(open);
    buttons->addWidget(dismiss);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(from);
    layout->addWidget(title);
    layout->addWidget(body);
    layout->addLayout(buttons);
    setMinimumWidth(280);
    setMaximumWidth(420);
}

void ReminderWindow::showInCorner()
{
    // Lays the content out first, so width() and height(), held between 280 and 420 wide, are
    // final before the position is computed.
    adjustSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, a 1024 by 768 area stands in.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Stacked upwards from the corner, so two reminders at the same minute are both seen.
    int bottom = area.bottom() - 8;
    // Example: the area's bottom is 767 and one reminder's frame top is at 600, so bottom becomes
    // min(759, 592) = 592 and this window's top is 592 minus its height.
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other != this && other->isVisible() && other->objectName() == objectName())
            bottom = qMin(bottom, other->frameGeometry().top() - 8);
    }
    // The top is never placed above the area's top, so a stack taller than the screen overlaps at
    // the top edge.
    move(area.right() - 8 - width(), qMax(area.top(), bottom - height()));
    show();
}
