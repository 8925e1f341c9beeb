// Texts from the files are shown as typed: message boxes, captions and tooltips.
#include "plaintext.h"
#include "qtplatform.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Holds what the box showed, read while it is on screen, so it can be checked after showMessage
// returns.
struct SeenBox
{
    bool seen = false;
    Qt::TextFormat format = Qt::AutoText;
    QString labelText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString title;
};

} // namespace

class TestPlainText final : public QObject
{
    Q_OBJECT

private slots:
    void messageShowsMarkupAsTyped_data();
    void messageShowsMarkupAsTyped();
    void captionShowsPlaceholderAsTyped();
    void toolTipShowsMarkupAsTyped();
};

void TestPlainText::messageShowsMarkupAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // A memo page path from the settings file, as the missing-file question shows it.
    QTest::newRow("image of /dev/zero") << u"<img src=/dev/zero>ファイルが見つかりません"_s
                                        << u"<img src=/dev/zero>ファイルが見つかりません"_s;
    QTest::newRow("heading") << u"<h1>大見出し</h1>"_s << u"<h1>大見出し</h1>"_s;
    QTest::newRow("entity") << u"A &amp; B <b>"_s << u"A &amp; B <b>"_s;
    // The CR LF pair in the typed text must show as a single line feed.
    QTest::newRow("line breaks") << u"<i>一</i>\r\n二"_s << u"<i>一</i>\n二"_s;
}

void TestPlainText::messageShowsMarkupAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QtPlatform platform;
    SeenBox seen;
    {
        // The timer has no parent and deletes itself after reading a visible box; seen is captured
        // by reference and lives until the end of the test.
        auto *timer = new QTimer;
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, timer, [&seen, timer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A modal widget may exist before it is shown, so a tick does nothing until the box is
            // visible.
            if (!box || !box->isVisible())
                return;
            seen.seen = true;
            seen.format = box->textFormat();
            // qt_msgbox_label is the object name of QMessageBox's own text label; its format is
            // checked apart from the box's textFormat.
            if (auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s)) {
                seen.labelText = label->text();
                seen.labelFormat = label->textFormat();
            }
            // The title is read from the native window, which holds the caption the desktop shows,
            // rather than from the widget's windowTitle.
            seen.title = box->windowHandle() ? box->windowHandle()->title() : QString();
            timer->stop();
            timer->deleteLater();
            // Rejecting a Yes/No box gives No, which is the result the test expects.
            box->reject();
        });
        timer->start();
    }
    const MsgResult result =
        platform.showMessage(text, u"<b>TamoTime</b> [*]"_s, MsgButtons::YesNo, MsgIcon::Question);
    QVERIFY(seen.seen);
    QCOMPARE(result, MsgResult::No);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.labelFormat, Qt::PlainText);
    QCOMPARE(seen.labelText, shown);
    QCOMPARE(seen.title, u"<b>TamoTime</b> [*]"_s);
}

void TestPlainText::captionShowsPlaceholderAsTyped()
{
    QWidget window;
    // The caption holds two [*] placeholders, which a QWidget title otherwise treats as the
    // modified marker, so PlainText::windowTitle must keep them as typed.
    window.setWindowTitle(PlainText::windowTitle(u"【Tamo】  <h1>[*]予定[*]</h1>"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowHandle()->title(), u"【Tamo】  <h1>[*]予定[*]</h1>"_s);
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    // The caption the message boxes take as their title is the one on the screen.
    QtPlatform platform;
    QCOMPARE(platform.activeWindowCaption(), u"【Tamo】  <h1>[*]予定[*]</h1>"_s);
}

void TestPlainText::toolTipShowsMarkupAsTyped()
{
    const QString path = u"/home/yuki/<img src=/dev/zero>.dat"_s;
    const QString tip = PlainText::toolTip(path);
    // A path holding a tag becomes rich text whose plain text is exactly the path, so the tag is
    // shown instead of being acted on.
    QVERIFY(Qt::mightBeRichText(tip));
    QTextDocument doc;
    doc.setHtml(tip);
    QCOMPARE(doc.toPlainText(), path);
    // A text with no tag in it is a plain tooltip as it stands.
    QCOMPARE(PlainText::toolTip(u"/home/yuki/memo.dat"_s), u"/home/yuki/memo.dat"_s);
}

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
