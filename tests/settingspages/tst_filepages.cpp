/*
 * Drives the memo file page and the today's word page of the settings window through a
 * PagesFixture, whose fake platform answers file dialogs and message boxes from queues and records
 * each dialog request, message and busy call. Each test sets up settings, main window texts and
 * files on disk, builds the page, clicks its buttons by name and index, then checks the page's
 * controls, the main window's memo boxes, the context's memo and settings state, and the bytes on
 * disk. The memo tests pin down which button moves text where: opening and saving touch only the
 * page, the main window's box and the shown page, while only 自動読込 changes a page's file path. The
 * word list tests check that the list is read into the context once and outlives the page that
 * showed it.
 */
#include "controls.h"
#include "corefiles.h"
#include "memofile.h"
#include "memofilepage.h"
#include "memopad.h"
#include "pagesfixture.h"
#include "smallfs.h"
#include "todayswordpage.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace Qt::StringLiterals;

// Every slot builds its own PagesFixture, so nothing carries from one test to the next; each _data
// slot feeds its rows to the slot of the same name.
class TestFilePages final : public QObject
{
    Q_OBJECT
private slots:
    void fillShowsTextsAndPaths();
    void markupInPathsShowsAsTyped();
    void openShowsFileButLeavesMainAndPath_data();
    void openShowsFileButLeavesMainAndPath();
    void openReadsTextsWhole_data();
    void openReadsTextsWhole();
    void openCancelledChangesNothing();
    void unreadableFileIsReportedAndChangesNothing_data();
    void unreadableFileIsReportedAndChangesNothing();
    void saveThenCancelStillFeedsMain();
    void saveWritesPageTextAndShowsPath();
    void saveRoundTripsSeveralLines();
    void unwritableFileIsReportedAndKeepsPath();
    void downTakesMainText();
    void autoLoadWithoutUpLosesNothing();
    void autoLoadFreesAnUnreadablePage();
    void pageTransfersAskTheMainWindow();
    void saveOnFullDiskKeepsTheOldFile();
    void iconThenPageTurnKeepsTyping_data();
    void iconThenPageTurnKeepsTyping();
    void wordListLoadsOnceNumbered();
    void wordListSurvivesReopening();
    void missingWordFileExplainsItselfAndRetries();
    void emptyWordFileSaysSo();
};

// The page fills itself from the main window's boxes and the memo paths when it is made, so both
// are set before f.page; the main box keeps CRLF line ends while the page's text box shows LF, so
// "front\r\nline" shows as "front\nline".
void TestFilePages::fillShowsTextsAndPaths()
{
    PagesFixture f;
    f.main->setMemoBoxText(0, u"front\r\nline"_s);
    f.main->setMemoBoxText(1, u"back"_s);
    f.ctx.settings.set<&Settings::memoFilePath>({u"/x/schedule.dat"_s, u"/x/memo.dat"_s});
    auto *page = f.page<MemoFilePage>();
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 0)->toPlainText(), u"front\nline"_s);
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 1)->toPlainText(), u"back"_s);
    QCOMPARE(control<QLabel>(page, "Label1", 0)->text(), u"/x/schedule.dat"_s);
    QCOMPARE(control<QLabel>(page, "Label1", 1)->text(), u"/x/memo.dat"_s);
}

// The path holds HTML tags: the label must show it as plain text, and its tooltip, read back
// through a QTextDocument as HTML, must still give the path itself, so neither shows the markup as
// formatting.
void TestFilePages::markupInPathsShowsAsTyped()
{
    PagesFixture f;
    const QString path = u"<img src=/dev/zero><h1>memo.dat"_s;
    f.ctx.settings.set<&Settings::memoFilePath>({path, path});
    auto *page = f.page<MemoFilePage>();
    for (int k = 0; k < 2; ++k) {
        QCOMPARE(control<QLabel>(page, "Label1", k)->textFormat(), Qt::PlainText);
        QCOMPARE(control<QLabel>(page, "Label1", k)->text(), path);
        QTextDocument tip;
        tip.setHtml(control<QLabel>(page, "Label1", k)->toolTip());
        QCOMPARE(tip.toPlainText(), path);
    }
}

void TestFilePages::openShowsFileButLeavesMainAndPath_data()
{
    QTest::addColumn<int>("k");
    QTest::newRow("front page") << 0;
    QTest::newRow("back page") << 1;
}

// Opening a file on page k fills only the page's text box and path label; the main window's box,
// the memo text and the stored path keep their values until ↑ and 自動読込 are pressed.
void TestFilePages::openShowsFileButLeavesMainAndPath()
{
    QFETCH(int, k);
    PagesFixture f;
    const std::array<QString, 2> own{f.path(u"schedule.dat"_s), f.path(u"memo.dat"_s)};
    f.ctx.settings.set<&Settings::memoFilePath>(own);
    f.main->setMemoBoxText(k, u"main text"_s);
    // Starts on the other page, so the check further down shows that opening on page k turns the
    // main window to page k.
    f.ctx.state.currentMemoPage = 1 - k;
    QVERIFY(f.write(u"chosen.txt"_s, "\"abc\"\r\n"));
    auto *page = f.page<MemoFilePage>();
    f.platform.fileAnswers.enqueue(f.path(u"chosen.txt"_s));
    f.platform.currentFolder = u"/elsewhere"_s;

    control<QPushButton>(page, "Image4", k)->click();

    QCOMPARE(control<QPlainTextEdit>(page, "Text1", k)->toPlainText(), u"abc"_s);
    QCOMPARE(control<QLabel>(page, "Label1", k)->text(), f.path(u"chosen.txt"_s));
    // The page's text stays too, so turning the main window's page never carries the opened
    // file's text into the page's own file.
    QCOMPARE(f.ctx.memo.text(k), u"main text"_s);
    QCOMPARE(f.main->memoBoxText(k), u"main text"_s);
    QCOMPARE(f.ctx.settings.values().memoFilePath[size_t(k)], own[size_t(k)]);
    QCOMPARE(f.ctx.state.currentMemoPage, k);
    // Opening moves the current folder from /elsewhere to the fixture's folder; saving, checked in
    // saveWritesPageTextAndShowsPath, leaves it where it was.
    QCOMPARE(f.platform.currentFolder, f.dir.path());
    QCOMPARE(page->chosenFilePath(), f.path(u"chosen.txt"_s));

    // One dialog request only: an open dialog with filter index 2, read-only files hidden, no
    // overwrite prompt and no starting folder.
    QCOMPARE(f.platform.fileRequests.size(), 1);
    const FileDialogRequest &r = f.platform.fileRequests.first();
    QVERIFY(!r.save);
    QCOMPARE(r.title, u"  メモ　ファィルを開く"_s);
    QCOMPARE(r.filter, u"すべてのﾌｧｲﾙ|*.*|"_s);
    QCOMPARE(r.filterIndex, 2);
    QVERIFY(r.hideReadOnly);
    QVERIFY(!r.overwritePrompt);
    QVERIFY(r.initialFolder.isEmpty());

    // "↑" puts the page text on the main window, "自動読込" makes the file the page's own.
    control<QPushButton>(page, "Command14", k)->click();
    QCOMPARE(f.main->memoBoxText(k), u"abc"_s);
    // 自動読込 on page k sets path k to the opened file and leaves the other page's path as it was.
    control<QPushButton>(page, "Command10", k)->click();
    QCOMPARE(f.ctx.settings.values().memoFilePath[size_t(k)], f.path(u"chosen.txt"_s));
    QCOMPARE(f.ctx.settings.values().memoFilePath[size_t(1 - k)], own[size_t(1 - k)]);
}

// Each file holds one double-quoted field ending in CRLF; the expected text is everything between
// the outer quotes, so quotes and commas inside stay part of the text, and both a Shift_JIS file
// and a UTF-8 file must read without a message.
void TestFilePages::openReadsTextsWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("several lines, an empty one among them")
        << QByteArray("\"one\r\ntwo\r\n\r\nthree\"\r\n") << u"one\r\ntwo\r\n\r\nthree"_s;
    QTest::newRow("Shift_JIS Japanese")
        << QByteArray("\"\x93\xfa\x96\x7b\x8c\xea\"\r\n") << u"日本語"_s;
    QTest::newRow("UTF-8 Japanese")
        << u"\"予定　会議\r\n買い物\"\r\n"_s.toUtf8() << u"予定　会議\r\n買い物"_s;
    QTest::newRow("a double quote inside")
        << QByteArray("\"say \"hi\" now\"\r\n") << u"say \"hi\" now"_s;
    QTest::newRow("a comma inside") << QByteArray("\"a, b\"\r\n") << u"a, b"_s;
}

// Opens on the back page; the page shows the text with its CRLF line ends turned into LF, and no
// message may be raised.
void TestFilePages::openReadsTextsWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    PagesFixture f;
    QVERIFY(f.write(u"memo.txt"_s, bytes));
    auto *page = f.page<MemoFilePage>();
    f.platform.fileAnswers.enqueue(f.path(u"memo.txt"_s));
    control<QPushButton>(page, "Image4", 1)->click();
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 1)->toPlainText(),
             QString(text).replace(u"\r\n"_s, u"\n"_s));
    QVERIFY2(f.platform.messages.isEmpty(), qPrintable(f.platform.messageTexts().join(u'|')));
}

// No answer is queued, so the fake dialog cancels: the chosen path becomes "CANCEL" and the page's
// text, label and the current folder all keep their values.
void TestFilePages::openCancelledChangesNothing()
{
    PagesFixture f;
    f.main->setMemoBoxText(0, u"kept"_s);
    f.ctx.settings.set<&Settings::memoFilePath>(0, u"/x/schedule.dat"_s);
    auto *page = f.page<MemoFilePage>();
    f.platform.currentFolder = u"/elsewhere"_s;
    control<QPushButton>(page, "Image4", 0)->click(); // no answer queued: cancelled
    QCOMPARE(page->chosenFilePath(), u"CANCEL"_s);
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 0)->toPlainText(), u"kept"_s);
    QCOMPARE(control<QLabel>(page, "Label1", 0)->text(), u"/x/schedule.dat"_s);
    QCOMPARE(f.platform.currentFolder, u"/elsewhere"_s);
}

void TestFilePages::unreadableFileIsReportedAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << u"nothere.txt"_s;
    QTest::newRow("a folder") << u"folder"_s;
    QTest::newRow("binary file") << u"picture.bin"_s;
}

// A missing file, a folder and a binary file must each give exactly one message and leave the
// page, the memo text, the stored path and the main box untouched.
void TestFilePages::unreadableFileIsReportedAndChangesNothing()
{
    QFETCH(QString, name);
    PagesFixture f;
    QVERIFY(QDir(f.dir.path()).mkdir(u"folder"_s));
    QVERIFY(
        f.write(u"picture.bin"_s, QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000010")));
    f.main->setMemoBoxText(0, u"kept"_s);
    f.ctx.settings.set<&Settings::memoFilePath>(0, u"/x/schedule.dat"_s);
    auto *page = f.page<MemoFilePage>();
    // Set after the page was made, so the page still shows "kept" while the main window holds
    // "main", and each check below tells the two apart.
    f.main->setMemoBoxText(0, u"main"_s);
    f.platform.fileAnswers.enqueue(f.path(name));

    control<QPushButton>(page, "Image4", 0)->click();

    QCOMPARE(f.platform.messages.size(), 1);
    const QString message = f.platform.messages.first().text;
    // A first character above 0x2fff rules out a message that starts with ASCII text.
    QVERIFY2(!message.isEmpty() && message.front().unicode() > 0x2fff, qPrintable(message));
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 0)->toPlainText(), u"kept"_s);
    QCOMPARE(control<QLabel>(page, "Label1", 0)->text(), u"/x/schedule.dat"_s);
    QCOMPARE(f.ctx.memo.text(0), u"main"_s);
    QCOMPARE(f.ctx.settings.values().memoFilePath[0], u"/x/schedule.dat"_s);
    QCOMPARE(f.main->memoBoxText(0), u"main"_s);
}

// Even when the save dialog is cancelled, the page's text is copied to the main window's box with
// LF turned into CRLF ("typed\nhere" becomes "typed\r\nhere"), the main window shows page 1, and
// no file is written.
void TestFilePages::saveThenCancelStillFeedsMain()
{
    PagesFixture f;
    f.ctx.settings.set<&Settings::memoFilePath>(1, u"/x/memo.dat"_s);
    auto *page = f.page<MemoFilePage>();
    f.main->setMemoBoxText(1, u"main"_s);
    control<QPlainTextEdit>(page, "Text1", 1)->setPlainText(u"typed\nhere"_s);
    const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);

    control<QPushButton>(page, "Image3", 1)->click(); // cancelled

    QCOMPARE(f.main->memoBoxText(1), u"typed\r\nhere"_s);
    QCOMPARE(page->chosenFilePath(), u"CANCEL"_s);
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before);
    QCOMPARE(control<QLabel>(page, "Label1", 1)->text(), u"/x/memo.dat"_s);
    QCOMPARE(f.ctx.state.currentMemoPage, 1);
    QCOMPARE(f.platform.fileRequests.size(), 1);
    const FileDialogRequest &r = f.platform.fileRequests.first();
    // A save dialog, unlike the open one, asks before overwriting.
    QVERIFY(r.save);
    QCOMPARE(r.title, u"  ｽｹｼﾞｭｰﾙ ﾌｧｲﾙを保存"_s);
    QCOMPARE(r.filter, u"すべてのﾌｧｲﾙ|*.*|"_s);
    QCOMPARE(r.filterIndex, 2);
    QVERIFY(r.hideReadOnly);
    QVERIFY(r.overwritePrompt);
}

void TestFilePages::saveWritesPageTextAndShowsPath()
{
    PagesFixture f;
    // Gives page 0 a file text of "as loaded", so the check below proves that saving elsewhere
    // does not replace it.
    f.ctx.memo.setLoaded(0, u"as loaded"_s, {});
    f.ctx.settings.set<&Settings::memoFilePath>(0, u"/x/schedule.dat"_s);
    auto *page = f.page<MemoFilePage>();
    control<QPlainTextEdit>(page, "Text1", 0)->setPlainText(u"1日 会議\n2日 休み"_s);
    f.platform.fileAnswers.enqueue(f.path(u"out.dat"_s));
    f.platform.currentFolder = u"/elsewhere"_s;

    control<QPushButton>(page, "Image3", 0)->click();

    const QByteArray bytes = f.read(u"out.dat"_s);
    QVERIFY2(bytes.startsWith('"') && bytes.endsWith("\"\r\n"), bytes.constData());
    QString back;
    // readMemoFile returns false when it succeeds, so a successful read is checked with a
    // negation; inFile in iconThenPageTurnKeepsTyping uses the same rule.
    QVERIFY(!readMemoFile(f.path(u"out.dat"_s), back));
    QCOMPARE(back, u"1日 会議\r\n2日 休み"_s);
    QCOMPARE(control<QLabel>(page, "Label1", 0)->text(), f.path(u"out.dat"_s));
    QCOMPARE(f.main->memoBoxText(0), u"1日 会議\r\n2日 休み"_s);
    // The page's own text and file stay: only "自動読込" changes the file.
    QCOMPARE(f.ctx.memo.fileText(0), u"as loaded"_s);
    QCOMPARE(f.ctx.settings.values().memoFilePath[0], u"/x/schedule.dat"_s);
    // The save dialog leaves the current folder where it was.
    QCOMPARE(f.platform.currentFolder, u"/elsewhere"_s);
}

// Saves page 0 to a file, then opens that file on the emptied page 1: the bytes are the quoted
// text with CRLF line ends, and the empty middle line survives the round trip.
void TestFilePages::saveRoundTripsSeveralLines()
{
    PagesFixture f;
    auto *page = f.page<MemoFilePage>();
    control<QPlainTextEdit>(page, "Text1", 0)->setPlainText(u"ascii only\n\nlast"_s);
    f.platform.fileAnswers.enqueue(f.path(u"round.dat"_s));
    control<QPushButton>(page, "Image3", 0)->click();
    QCOMPARE(f.read(u"round.dat"_s), QByteArray("\"ascii only\r\n\r\nlast\"\r\n"));
    control<QPlainTextEdit>(page, "Text1", 1)->setPlainText(QString());
    f.platform.fileAnswers.enqueue(f.path(u"round.dat"_s));
    control<QPushButton>(page, "Image4", 1)->click();
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 1)->toPlainText(), u"ascii only\n\nlast"_s);
}

// Two failed saves, one onto a folder and one into a folder that does not exist, give two
// messages; the label keeps the old path and no file is created.
void TestFilePages::unwritableFileIsReportedAndKeepsPath()
{
    PagesFixture f;
    QVERIFY(QDir(f.dir.path()).mkdir(u"folder"_s));
    f.ctx.settings.set<&Settings::memoFilePath>(0, u"/x/schedule.dat"_s);
    auto *page = f.page<MemoFilePage>();
    control<QPlainTextEdit>(page, "Text1", 0)->setPlainText(u"text"_s);
    // A folder where the file should be, and a file in a folder that does not exist.
    f.platform.fileAnswers.enqueue(f.path(u"folder"_s));
    control<QPushButton>(page, "Image3", 0)->click();
    f.platform.fileAnswers.enqueue(f.path(u"nofolder/out.dat"_s));
    control<QPushButton>(page, "Image3", 0)->click();
    QCOMPARE(f.platform.messages.size(), 2);
    QCOMPARE(control<QLabel>(page, "Label1", 0)->text(), u"/x/schedule.dat"_s);
    QVERIFY(!QFile::exists(f.path(u"nofolder/out.dat"_s)));
}

// Command5 copies main box k into page text k with CRLF turned into LF; the other page's text box
// stays empty.
void TestFilePages::downTakesMainText()
{
    PagesFixture f;
    auto *page = f.page<MemoFilePage>();
    f.main->setMemoBoxText(0, u"from\r\nmain"_s);
    control<QPushButton>(page, "Command5", 0)->click();
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 0)->toPlainText(), u"from\nmain"_s);
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 1)->toPlainText(), QString());
}

// Before the click the text box shows the hint; the click reads kakugen.txt, numbers each line as
// " 1 A", keeps the list with CRLF in the context and shows it with LF, with the busy cursor
// switched on and then off once.
void TestFilePages::wordListLoadsOnceNumbered()
{
    PagesFixture f;
    QVERIFY(f.write(u"kakugen.txt"_s, "A\r\nB\r\nC\r\n"));
    auto *page = f.page<TodaysWordPage>();
    QCOMPARE(control<QPlainTextEdit>(page, "Text4")->toPlainText(), TodaysWordPage::hint());

    control<QPushButton>(page, "Image9")->click();
    QCOMPARE(f.ctx.allWordsText, u" 1 A\r\n 2 B\r\n 3 C\r\n"_s);
    QCOMPARE(control<QPlainTextEdit>(page, "Text4")->toPlainText(), u" 1 A\n 2 B\n 3 C\n"_s);
    QCOMPARE(f.platform.busyCalls, QList<bool>({true, false}));

    // Loaded once per run: a changed file and a second click change nothing.
    QVERIFY(f.write(u"kakugen.txt"_s, "X\r\n"));
    control<QPushButton>(page, "Image9")->click();
    QCOMPARE(f.ctx.allWordsText, u" 1 A\r\n 2 B\r\n 3 C\r\n"_s);
    QCOMPARE(control<QPlainTextEdit>(page, "Text4")->toPlainText(), u" 1 A\n 2 B\n 3 C\n"_s);
    // The second click reads nothing: the busy cursor is not switched again, so busyCalls stays at
    // two.
    QCOMPARE(f.platform.busyCalls.size(), 2);
}

// The list lives in the context, not in the page: a new page made after the first is deleted shows
// it at once, and a click does not read the changed file.
void TestFilePages::wordListSurvivesReopening()
{
    PagesFixture f;
    QVERIFY(f.write(u"kakugen.txt"_s, "A\r\nB\r\nC\r\n"));
    auto *first = f.page<TodaysWordPage>();
    control<QPushButton>(first, "Image9")->click();
    delete first;

    QVERIFY(f.write(u"kakugen.txt"_s, "X\r\n"));
    auto *again = f.page<TodaysWordPage>();
    QCOMPARE(control<QPlainTextEdit>(again, "Text4")->toPlainText(), u" 1 A\n 2 B\n 3 C\n"_s);
    control<QPushButton>(again, "Image9")->click();
    QCOMPARE(control<QPlainTextEdit>(again, "Text4")->toPlainText(), u" 1 A\n 2 B\n 3 C\n"_s);
}

// A missing file gives one message naming the file and the reason; allWordsText stays empty, which
// is what lets a later click read the file once it exists.
void TestFilePages::missingWordFileExplainsItselfAndRetries()
{
    PagesFixture f;
    auto *page = f.page<TodaysWordPage>();
    control<QPushButton>(page, "Image9")->click();
    QCOMPARE(f.platform.messages.size(), 1);
    const QString told = f.platform.messages.first().text;
    QVERIFY2(told.startsWith(u"ファイルを読み込めませんでした"_s) &&
                 told.contains(f.path(u"kakugen.txt"_s)) &&
                 told.contains(u"ファイルが見つかりません"_s),
             qPrintable(told));
    QCOMPARE(control<QPlainTextEdit>(page, "Text4")->toPlainText(), TodaysWordPage::hint());
    QVERIFY(f.ctx.allWordsText.isEmpty());
    QCOMPARE(f.platform.busyCalls, QList<bool>({true, false}));

    QVERIFY(f.write(u"kakugen.txt"_s, "A\r\n"));
    control<QPushButton>(page, "Image9")->click();
    QCOMPARE(control<QPlainTextEdit>(page, "Text4")->toPlainText(), u" 1 A\n"_s);
}

// An empty file shows a sentence in the text box in place of a list and leaves allWordsText empty.
void TestFilePages::emptyWordFileSaysSo()
{
    PagesFixture f;
    QVERIFY(f.write(u"kakugen.txt"_s, ""));
    auto *page = f.page<TodaysWordPage>();
    control<QPushButton>(page, "Image9")->click();
    QCOMPARE(control<QPlainTextEdit>(page, "Text4")->toPlainText(),
             u"今日の言葉のファイルに言葉がありません"_s);
    QVERIFY(f.ctx.allWordsText.isEmpty());
}

// 自動読込 without ↑ must first save what was typed on the main window to the page's old file, and
// only then take the chosen file; neither file may change again when the main window closes.
void TestFilePages::autoLoadWithoutUpLosesNothing()
{
    PagesFixture f;
    const QString own = f.path(u"schedule.dat"_s);
    const QString chosen = f.path(u"chosen.txt"_s);
    f.ctx.settings.set<&Settings::memoFilePath>(0, own);
    QVERIFY(f.write(u"schedule.dat"_s, "\"old page\"\r\n"));
    QVERIFY(f.write(u"chosen.txt"_s, "\"chosen text\"\r\n"));
    control<QTimer>(f.main, "autosave")->setInterval(60000); // 自動読込 itself must save the typing
    f.main->setMemoBoxText(0, u"typed on the main window"_s);
    auto *page = f.page<MemoFilePage>();
    f.platform.fileAnswers.enqueue(chosen);
    control<QPushButton>(page, "Image4", 0)->click();

    control<QPushButton>(page, "Command10", 0)->click(); // without "↑"

    QVERIFY2(f.platform.messages.isEmpty(), qPrintable(f.platform.messageTexts().join(u'|')));
    QCOMPARE(f.ctx.settings.values().memoFilePath[0], chosen);
    QCOMPARE(f.main->memoBoxText(0), u"chosen text"_s);
    // The typing went to schedule.dat, the page's old file, and the main box now shows the chosen
    // file's text without its quotes.
    QCOMPARE(f.read(u"schedule.dat"_s), QByteArray("\"typed on the main window\"\r\n"));
    // Exit: both files keep their text.
    f.main->close();
    QCOMPARE(f.read(u"chosen.txt"_s), QByteArray("\"chosen text\"\r\n"));
    QCOMPARE(f.read(u"schedule.dat"_s), QByteArray("\"typed on the main window\"\r\n"));
}

// setUnreadable marks page 1 as read from a file that is not text; showLoadedPages then makes the
// main window's box for page 1 read-only.
void TestFilePages::autoLoadFreesAnUnreadablePage()
{
    PagesFixture f;
    f.ctx.memo.setUnreadable(1, UnreadablePage{f.path(u"memo.dat"_s), {Failure::notText, {}}});
    control<MemoPad>(f.main)->showLoadedPages();
    QVERIFY(control<QPlainTextEdit>(f.main.get(), "Text3", 1)->isReadOnly());
    auto *page = f.page<MemoFilePage>();
    // "↑" cannot put text on it: the user is told to choose a file.
    control<QPlainTextEdit>(page, "Text1", 1)->setPlainText(u"x"_s);
    control<QPushButton>(page, "Command14", 1)->click();
    QCOMPARE(f.platform.messages.size(), 1);
    QCOMPARE(f.main->memoBoxText(1), QString());

    QVERIFY(f.write(u"other.dat"_s, "\"other\"\r\n"));
    f.platform.fileAnswers.enqueue(f.path(u"other.dat"_s));
    control<QPushButton>(page, "Image4", 1)->click();
    control<QPushButton>(page, "Command10", 1)->click();
    // After opening another file and 自動読込, the page is no longer unreadable, its box takes typing
    // again and it shows the new file's text.
    QVERIFY(!control<QPlainTextEdit>(f.main.get(), "Text3", 1)->isReadOnly());
    QVERIFY(!f.ctx.memo.unreadable(1));
    QCOMPARE(f.main->memoBoxText(1), u"other"_s);
}

// With a fake main window, the page's buttons are seen as the calls they make: ↑ is a single
// setMemoBoxText call for the page.
void TestFilePages::pageTransfersAskTheMainWindow()
{
    PagesFixture f(MainWindowKind::Fake);
    const QString chosen = f.path(u"chosen.txt"_s);
    QVERIFY(f.write(u"chosen.txt"_s, "\"chosen text\"\r\n"));
    auto *page = f.page<MemoFilePage>();

    control<QPlainTextEdit>(page, "Text1", 1)->setPlainText(u"x"_s);
    control<QPushButton>(page, "Command14", 1)->click(); // "↑"
    QCOMPARE(f.fakeMain.calls, QStringList{u"setMemoBoxText 1"_s});

    // 自動読込: what was typed goes to the page's old file before the page takes the new one.
    f.fakeMain.calls.clear();
    f.platform.fileAnswers.enqueue(chosen);
    control<QPushButton>(page, "Image4", 0)->click();
    control<QPushButton>(page, "Command10", 0)->click();
    // The order matters: flushMemoPage saves what was typed to the page's old file before
    // adoptMemoFile switches the page to the chosen file.
    QCOMPARE(f.fakeMain.calls, (QStringList{u"flushMemoPage 0"_s, u"adoptMemoFile 0 "_s + chosen}));
    QCOMPARE(control<QPlainTextEdit>(page, "Text1", 0)->toPlainText(), u"chosen text"_s);
}

// Saving onto a full disk must keep the old file whole and must not point the page's label at the
// file that could not be written.
void TestFilePages::saveOnFullDiskKeepsTheOldFile()
{
    SmallFileSystem disk;
    if (!disk.mounted())
        QSKIP(SmallFileSystem::skipReason());
    PagesFixture f;
    const QString target = disk.file(u"page.dat"_s);
    QVERIFY(CoreFiles::writeBytes(target, "\"old\"\r\n"));
    QVERIFY(disk.fill());
    auto *page = f.page<MemoFilePage>();
    // A text of 3000 characters, far larger than the old file, so the write needs room the filled
    // disk does not have.
    control<QPlainTextEdit>(page, "Text1", 0)->setPlainText(QString(3000, u'新'));
    f.platform.fileAnswers.enqueue(target);
    // Retry five times, then Cancel: every Retry the user presses writes again.
    for (const MsgResult answer : {MsgResult::Retry, MsgResult::Retry, MsgResult::Retry,
                                   MsgResult::Retry, MsgResult::Retry, MsgResult::Cancel})
        f.platform.answers.enqueue(answer);
    control<QPushButton>(page, "Image3", 0)->click();

    // One message for the first failure and one after each of the five Retry answers, 1 + 5 = 6;
    // the sixth message takes the Cancel answer and ends the retries.
    QCOMPARE(f.platform.messages.size(), 6);
    const QString told = f.platform.messages.first().text;
    QVERIFY2(told.contains(target) && told.contains(u"ディスクの空き容量が足りません"_s),
             qPrintable(told));
    QCOMPARE(CoreFiles::readBytes(target), QByteArray("\"old\"\r\n"));
    // No temporary or partial file is left beside the old one.
    QCOMPARE(disk.names(), QStringList{u"page.dat"_s});
    QVERIFY(control<QLabel>(page, "Label1", 0)->text() != target);
}

// Two pages times five icons times two timings give twenty rows.
void TestFilePages::iconThenPageTurnKeepsTyping_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("waitForAutosave");
    const QStringList icons{u"open a file"_s, u"open cancelled"_s, u"save to another file"_s,
                            u"save to the page's own file"_s, u"save cancelled"_s};
    for (int k = 0; k < 2; ++k) {
        for (const QString &icon : icons) {
            for (const bool wait : {false, true}) {
                QTest::addRow("%s, %s page, %s", qPrintable(icon), k == 0 ? "front" : "back",
                              wait ? "autosave before the turn" : "turned at once")
                    << k << icon << wait;
            }
        }
    }
}

// After any icon on page k and the settings window closing, typing on the shown page and turning
// the page must keep the typing on screen and in the page's own file, with no conflict files,
// notices or messages.
void TestFilePages::iconThenPageTurnKeepsTyping()
{
    QFETCH(int, k);
    QFETCH(QString, icon);
    QFETCH(bool, waitForAutosave);
    PagesFixture f;
    const std::array<QString, 2> own{f.path(u"schedule.dat"_s), f.path(u"memo.dat"_s)};
    QVERIFY(f.write(u"schedule.dat"_s, "\"8 予定\"\r\n"));
    QVERIFY(f.write(u"memo.dat"_s, "\"買い物\"\r\n"));
    QVERIFY(f.write(u"chosen.txt"_s, "\"chosen\"\r\n"));
    f.main->startUp();
    f.platform.messages.clear(); // the settings file and the other data files are not there
    // A 50 ms interval lets the autosave run before the turn; 60 s keeps it from running during
    // the test, so the turn itself must save.
    control<QTimer>(f.main, "autosave")->setInterval(waitForAutosave ? 50 : 60000);
    const auto inFile = [](const QString &path) {
        QString text;
        // Turns a failed read into "<unreadable>", so a file that cannot be read never equals an
        // expected text.
        return readMemoFile(path, text) ? u"<unreadable>"_s : text;
    };

    // On the ﾒﾓﾌｧｨﾙ page, an icon of page k; then the settings window closes.
    auto *page = f.page<MemoFilePage>();
    if (icon == u"open a file")
        f.platform.fileAnswers.enqueue(f.path(u"chosen.txt"_s));
    else if (icon == u"save to another file")
        f.platform.fileAnswers.enqueue(f.path(u"out.dat"_s));
    else if (icon == u"save to the page's own file")
        f.platform.fileAnswers.enqueue(own[size_t(k)]);
    // Open icons are Image4 and save icons Image3; for the two cancelled icons nothing is queued
    // above, so the dialog cancels.
    control<QPushButton>(page, icon.startsWith(u"open") ? "Image4" : "Image3", k)->click();
    delete page;

    // The user types on the page the main window shows: the icon showed page k.
    const int shown = f.ctx.state.currentMemoPage;
    QCOMPARE(shown, k);
    auto *box = control<QPlainTextEdit>(f.main.get(), "Text3", shown);
    auto *other = control<QPlainTextEdit>(f.main.get(), "Text3", 1 - shown);
    QVERIFY(box->isVisible() && !other->isVisible());
    const QString before = f.main->memoBoxText(shown);
    // Before typing, the shown box must hold what the page's own file holds, whichever icon was
    // pressed.
    QCOMPARE(before, inFile(own[size_t(shown)]));
    QTest::keyClicks(box, u"typed "_s);
    const QString typed = u"typed "_s + before;
    if (waitForAutosave)
        QTRY_COMPARE_WITH_TIMEOUT(inFile(own[size_t(shown)]), typed, 2000);

    // Shift + left click turns the page: nothing typed is lost, on screen or in the file.
    QTest::mousePress(box->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(f.ctx.state.currentMemoPage, 1 - shown);
    QVERIFY(other->isVisible() && !box->isVisible());
    QCOMPARE(f.main->memoBoxText(shown), typed);
    QCOMPARE(inFile(own[size_t(shown)]), typed);
    QTest::mousePress(other->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QVERIFY(box->isVisible());
    // Turning back shows the same typing, with the box's LF line ends matching the CRLF text the
    // main window keeps.
    QCOMPARE(box->toPlainText(), QString(typed).replace(u"\r\n"_s, u"\n"_s));
    QCOMPARE(f.main->memoBoxText(shown), typed);

    f.main->close();
    QCOMPARE(inFile(own[size_t(shown)]), typed);
    // The other page's file still holds its text as written at the start.
    QCOMPARE(inFile(own[size_t(1 - shown)]), 1 - shown == 0 ? u"8 予定"_s : u"買い物"_s);
    QVERIFY(QDir(f.dir.path()).entryList({u"*.conflict-*"_s}).isEmpty());
    QVERIFY(f.platform.notices.isEmpty());
    QVERIFY2(f.platform.messages.isEmpty(), qPrintable(f.platform.messageTexts().join(u'|')));
}

QTEST_MAIN(TestFilePages)
#include "tst_filepages.moc"
