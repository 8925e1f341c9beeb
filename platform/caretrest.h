#pragma once

#include <QObject>
#include <QTimer>

/**
 * The text caret blinks for a while after the user's last key, click or change of focus, then
 * stands still and shown, as GTK desktops have it (ten seconds there). A caret blinking all day
 * in a window left active would wake the program twice a second with nothing to show.
 * Watches every window of the application it is made for.
 */
class CaretRest final : public QObject
{
public:
    explicit CaretRest(QObject *parent = nullptr);
    ~CaretRest() override;
    CaretRest(const CaretRest &) = delete;
    CaretRest &operator=(const CaretRest &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rest();
    void wake();

    /** Until the caret rests; its object name is "caretquiet". */
    QTimer *m_quiet = new QTimer(this);
    /** The desktop's blink, given back on the next key or click. */
    int m_flashTime = 0;
    bool m_resting = false;
};
