// The caret's blink rests after a quiet spell and comes back with the user's next input.
#include "caretrest.h"
#include "controls.h"
#include "paintcounter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A blink turns the caret every half flash time; this long sees at least two turns.
constexpr int lookMs = 1300;

/** A window with a memo-like box holding the focus, and a line box to take it away. */
struct Desk
{
    QWidget window;
    QPlainTextEdit *box = new QPlainTextEdit(u"予定\n会議"_s, &window);
    QLineEdit *other = new QLineEdit(&window);

    Desk()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.resize(240, 160);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }

    /** The box's paints while watched for lookMs. */
    int paintsWhileWatched()
    {
        PaintCounter counter(box->viewport());
        QTest::qWait(lookMs);
        return counter.count;
    }
};

} // namespace

class TestCaretRest final : public QObject
{
    Q_OBJECT
private slots:
    void blinkRestsWithTheCaretShown();
    void inputBringsTheBlinkBack_data();
    void inputBringsTheBlinkBack();
};

void TestCaretRest::blinkRestsWithTheCaretShown()
{
    const int flashTime = QApplication::cursorFlashTime();
    QVERIFY(flashTime >= 2);
    Desk desk;
    QVERIFY(QTest::qWaitForWindowActive(&desk.window));
    const CaretRest rest;
    control<QTimer>(&rest, "caretquiet")->start(2 * lookMs);
    QVERIFY2(desk.paintsWhileWatched() >= 2, "the caret blinks while the user is busy");
    QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
    QCOMPARE(desk.paintsWhileWatched(), 0);
    // At rest the caret stands shown: without the focus the box looks otherwise.
    const QImage resting = desk.box->viewport()->grab().toImage();
    desk.box->clearFocus();
    QTest::qWait(50);
    QVERIFY(desk.box->viewport()->grab().toImage() != resting);
}

void TestCaretRest::inputBringsTheBlinkBack_data()
{
    QTest::addColumn<std::function<void(Desk &)>>("input");
    QTest::newRow("a key") << std::function<void(Desk &)>(
        [](Desk &d) { QTest::keyClick(d.box, Qt::Key_End); });
    QTest::newRow("a typed character")
        << std::function<void(Desk &)>([](Desk &d) { QTest::keyClick(d.box, Qt::Key_A); });
    QTest::newRow("a click in the box") << std::function<void(Desk &)>(
        [](Desk &d) { QTest::mouseClick(d.box->viewport(), Qt::LeftButton); });
    QTest::newRow("the focus coming back") << std::function<void(Desk &)>([](Desk &d) {
        d.other->setFocus();
        d.box->setFocus();
    });
}

void TestCaretRest::inputBringsTheBlinkBack()
{
    QFETCH(std::function<void(Desk &)>, input);
    const int flashTime = QApplication::cursorFlashTime();
    Desk desk;
    QVERIFY(QTest::qWaitForWindowActive(&desk.window));
    const CaretRest rest;
    auto *quiet = control<QTimer>(&rest, "caretquiet");
    quiet->start(10);
    QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
    quiet->setInterval(10 * lookMs);
    input(desk);
    QCOMPARE(QApplication::cursorFlashTime(), flashTime);
    QVERIFY(quiet->isActive());
    QVERIFY2(desk.paintsWhileWatched() >= 2, "the caret blinks again");
}

QTEST_MAIN(TestCaretRest)
#include "tst_caretrest.moc"
