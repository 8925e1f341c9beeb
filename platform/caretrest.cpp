/*
 * Stops the text caret's blink after a quiet spell. A single-shot timer of blinkingMs calls rest,
 * which saves the application's cursor flash time and sets it to 0. An application-wide event
 * filter calls wake on each key, input-method event, mouse press or focus change. wake restores
 * the saved flash time and restarts the timer. The destructor puts the desktop's blink back if it
 * is still resting.
 */
#include "caretrest.h"

#include <QApplication>
#include <QEvent>

using namespace Qt::StringLiterals;

namespace {

constexpr int blinkingMs = 10'000;

} // namespace

CaretRest::CaretRest(QObject *parent) : QObject(parent)
{
    m_quiet->setObjectName(u"caretquiet"_s);
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(blinkingMs);
    connect(m_quiet, &QTimer::timeout, this, &CaretRest::rest);
    m_quiet->start();
    QCoreApplication::instance()->installEventFilter(this);
}

CaretRest::~CaretRest()
{
    if (m_resting)
        QApplication::setCursorFlashTime(m_flashTime);
}

bool CaretRest::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
        wake();
        break;
    default:
        break;
    }
    // Events are only watched, never consumed.
    return QObject::eventFilter(watched, event);
}

void CaretRest::rest()
{
    // A flash time of 0 stops every text box's blink with its caret shown.
    m_resting = true;
    m_flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
}

void CaretRest::wake()
{
    if (m_resting) {
        m_resting = false;
        QApplication::setCursorFlashTime(m_flashTime);
    }
    m_quiet->start();
}
