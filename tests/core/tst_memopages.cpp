/*
 * Tests the two memo pages: the front page in schedule.dat and the back page in memo.dat.
 * saveSettings writes them with the settings file and loadSettings reads them back, all inside a
 * CoreContext whose fake platform supplies the clock and the answers to messages. putSettings must
 * run first: it writes the settings file and clears the settings in memory, so each load starts
 * from what is on disk. Loading picks out today's line by the day number at the start of each
 * line. It also asks what to do when a page's folder is missing, and marks any page it cannot read
 * so that later saves leave that file alone.
 */
#include "corecontext.h"
#include "fileio.h"
#include "memopages.h"
#include "settingsfile.h"

#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

void setDay(CoreContext &c, int day)
{
    // The day falls in May 2026 at 09:00, so any day from 1 to 31 is a valid date.
    c.platform.clock = QDateTime(QDate(2026, 5, day), QTime(9, 0));
}

// Writes a short but complete settings file whose memo paths are the two given ones.
bool putSettings(CoreContext &c, const QString &front, const QString &back)
{
    Settings s = defaultSettings();
    // Setting both memo paths is what makes a path in a missing folder reach the settings file.
    s.memoFilePath = {front, back};
    s.appFolder = c.dir.path();
    c.ctx.settings.replace(s);
    // Saving with two empty pages also writes both default page files as empty quoted pages, as
    // emptyPage checks.
    saveSettings(c.ctx, {QString(), QString()});
    // The in-memory settings are reset to blank, apart from the program folder, so loadSettings
    // has to take every value from the file.
    c.ctx.settings.replace(Settings());
    c.ctx.settings.set<&Settings::appFolder>(c.dir.path());
    // A page path in a missing folder makes this save ask; only the test's own messages count.
    c.platform.messages.clear();
    c.platform.beeps = 0;
    return QFile::exists(c.file(u"TAMOtime.INI"_s));
}

} // namespace

class TestMemoPages final : public QObject
{
    Q_OBJECT
private slots:
    void dayNumberOfALine_data();
    void dayNumberOfALine();
    void frontPageRoundTripsAndFindsToday();
    void todayLine_data();
    void todayLine();
    void emptyPage();
    void backPageComesBackWhole();
    void pageFilesOfOtherWriters_data();
    void pageFilesOfOtherWriters();
    void pageWithCharactersCp932Lacks();
    void missingFolderYesLoadsTheDefault_data();
    void missingFolderYesLoadsTheDefault();
    void missingFolderNoKeepsThePageAndLoadsTheOther();
    void missingPageFileIsAnEmptyPage();
    void emptyPathMeansTheDefaultFile();
    void unreadablePageIsNeverWrittenOver_data();
    void unreadablePageIsNeverWrittenOver();
    void binaryPageFileIsRefusedAndKept();
};

// Only the first two ASCII digits at the start of a line count; full-width digits or leading text
// give -1. For example, "123" reads as day 12.
void TestMemoPages::dayNumberOfALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("day");
    QTest::newRow("digit and space") << u"5 歯医者"_s << 5;
    QTest::newRow("leading zero") << u"05 歯医者"_s << 5;
    QTest::newRow("two digits and kanji") << u"12日 会議"_s << 12;
    QTest::newRow("only the first two digits count") << u"123"_s << 12;
    QTest::newRow("a lone digit") << u"7"_s << 7;
    QTest::newRow("full-width digits have none") << u"１２日"_s << -1;
    QTest::newRow("text first has none") << u"a1"_s << -1;
    QTest::newRow("empty line has none") << QString() << -1;
}

void TestMemoPages::dayNumberOfALine()
{
    QFETCH(QString, line);
    QFETCH(int, day);
    QCOMPARE(lineDayNumber(line), day);
}

void TestMemoPages::frontPageRoundTripsAndFindsToday()
{
    CoreContext c;
    QVERIFY(putSettings(c, QString(), QString()));
    saveSettings(c.ctx, {u"1 A\r\n15 B\r\n31 C"_s, QString()});
    // A page is stored as one quoted field followed by CR LF, with its inner line ends kept.
    QCOMPARE(c.bytes(u"schedule.dat"_s), QByteArray("\"1 A\r\n15 B\r\n31 C\"\r\n"));
    setDay(c, 15);
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(u"1 A\r\n15 B\r\n31 C"_s));
    // Today's line is counted from zero: day 15 is the line "15 B", at index 1.
    QCOMPARE(int(c.ctx.memoTodayLine), 1);
}

// When two lines share the day, the later one wins. With no line for the day, the preset 9 stays
// as it was.
void TestMemoPages::todayLine_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("line");
    QTest::newRow("the later of two lines") << u"15 a\r\n15 b\r\n16 c"_s << 15 << 1;
    QTest::newRow("a line of only the digit") << u"1 a\r\n7"_s << 7 << 1;
    QTest::newRow("first line after the opening quote") << u"05 a\r\n6 b"_s << 5 << 0;
    QTest::newRow("last line before the closing quote") << u"1 a\r\n31"_s << 31 << 1;
    QTest::newRow("no line of the day keeps the old value") << u"1 a\r\n2 b"_s << 20 << 9;
}

void TestMemoPages::todayLine()
{
    QFETCH(QString, page);
    QFETCH(int, day);
    QFETCH(int, line);
    CoreContext c;
    QVERIFY(putSettings(c, QString(), QString()));
    QVERIFY(c.put(u"schedule.dat"_s, memoPageFileText(page)));
    // The days in these rows are set in January 2026.
    c.platform.clock = QDateTime(QDate(2026, 1, day), QTime(9, 0));
    c.ctx.memoTodayLine = 9;
    loadSettings(c.ctx);
    QCOMPARE(int(c.ctx.memoTodayLine), line);
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(page));
}

void TestMemoPages::emptyPage()
{
    CoreContext c;
    QVERIFY(putSettings(c, QString(), QString()));
    QCOMPARE(c.bytes(u"schedule.dat"_s), QByteArray("\"\"\r\n"));
    QCOMPARE(c.bytes(u"memo.dat"_s), QByteArray("\"\"\r\n"));
    // Both pages are preloaded with text, so the check shows that loading empty files really
    // replaces it.
    c.ctx.memo.setLoaded(0, u"old"_s, {});
    c.ctx.memo.setLoaded(1, u"old"_s, {});
    loadSettings(c.ctx);
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(QString()));
    QCOMPARE(Value(c.ctx.memo.text(1)), Value(QString()));
    QCOMPARE(c.platform.messageTexts(), QStringList());
}

void TestMemoPages::backPageComesBackWhole()
{
    CoreContext c;
    QVERIFY(putSettings(c, QString(), QString()));
    // Commas, double quotes and a final line end inside the page all have to survive quoting on
    // the way out and unquoting on the way back.
    const QString back = u"買い物, 牛乳\r\n\"至急\" と書く\r\n"_s;
    saveSettings(c.ctx, {QString(), back});
    loadSettings(c.ctx);
    QCOMPARE(Value(c.ctx.memo.text(1)), Value(back));
}

// Page files written by other programs are read leniently. They may be CP932 or UTF-8, may have
// bare line feeds (turned into CR LF) or no closing quote, or may be plain unquoted text whose
// final line end is dropped. An empty file is an empty page.
void TestMemoPages::pageFilesOfOtherWriters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("page");
    QTest::newRow("as the program writes it") << QByteArray("\"abc\"\r\n") << u"abc"_s;
    QTest::newRow("CP932 text") << CoreFiles::cp932(u"\"予定\"\r\n"_s) << u"予定"_s;
    QTest::newRow("UTF-8 text") << QByteArray("\"\xe4\xba\x88\xe5\xae\x9a\"\r\n") << u"予定"_s;
    QTest::newRow("no final line end") << QByteArray("\"abc\"") << u"abc"_s;
    QTest::newRow("line feeds only") << QByteArray("\"1 A\n2 B\"\n") << u"1 A\r\n2 B"_s;
    QTest::newRow("blank line after the page") << QByteArray("\"abc\"\r\n\r\n") << u"abc"_s;
    QTest::newRow("no closing quote") << QByteArray("\"abc\r\n") << u"abc"_s;
    QTest::newRow("plain text without quotes")
        << QByteArray("hello\r\nworld\r\n") << u"hello\r\nworld"_s;
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestMemoPages::pageFilesOfOtherWriters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, page);
    CoreContext c;
    QVERIFY(putSettings(c, QString(), QString()));
    QVERIFY(CoreFiles::writeBytes(c.file(u"schedule.dat"_s), bytes));
    QVERIFY(CoreFiles::writeBytes(c.file(u"memo.dat"_s), bytes));
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(page));
    QCOMPARE(Value(c.ctx.memo.text(1)), Value(page));
}

void TestMemoPages::pageWithCharactersCp932Lacks()
{
    CoreContext c;
    QVERIFY(putSettings(c, QString(), QString()));
    const QString page = u"10時〜12時 会議 📅"_s;
    saveSettings(c.ctx, {page, QString()});
    // When a page holds characters CP932 cannot encode, the file is written as UTF-8 starting with
    // a byte order mark, instead of putting '?' in their place.
    QVERIFY(c.bytes(u"schedule.dat"_s).startsWith("\xef\xbb\xbf\""));
    QVERIFY(!c.bytes(u"schedule.dat"_s).contains('?'));
    loadSettings(c.ctx);
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(page));
}

void TestMemoPages::missingFolderYesLoadsTheDefault_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("folder that does not exist") << u"nofolder/page.dat"_s;
    // A Windows-style path with backslashes names no existing folder here, so it has to be handled
    // like a missing folder.
    QTest::newRow("path from another system") << u"!C:\\TAMO\\schedule.dat"_s;
}

void TestMemoPages::missingFolderYesLoadsTheDefault()
{
    QFETCH(QString, path);
    CoreContext c;
    // A path starting with '!' is used as it is, without the program folder.
    const QString old = path.startsWith(u'!') ? path.mid(1) : c.file(path);
    QVERIFY(putSettings(c, old, QString()));
    QVERIFY(c.put(u"schedule.dat"_s, u"\"8 既定\"\r\n"_s));
    c.platform.answers.enqueue(MsgResult::Yes);
    loadSettings(c.ctx);
    const QString fallback = c.file(u"schedule.dat"_s);
    // The Yes/No box names both the path that was not found and the default file it offers. Yes
    // loads the default and also stores its path in the settings.
    QCOMPARE(c.platform.messageTexts(), QStringList{old + u" ファイルが見つかりません\r\n\r\n"_s +
                                                    fallback + u" を読み込みます"_s});
    QCOMPARE(c.platform.messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(c.platform.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(u"8 既定"_s));
    QCOMPARE(c.ctx.settings.values().memoFilePath[0], fallback);
}

void TestMemoPages::missingFolderNoKeepsThePageAndLoadsTheOther()
{
    CoreContext c;
    QVERIFY(putSettings(c, c.file(u"nofolder/page.dat"_s), QString()));
    QVERIFY(c.put(u"schedule.dat"_s, u"\"8 既定\"\r\n"_s));
    QVERIFY(c.put(u"memo.dat"_s, u"\"裏\"\r\n"_s));
    c.platform.answers.enqueue(MsgResult::No);
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messages.size(), 1);
    // Even after No, the stored path becomes the default file's. The page stays empty and is
    // marked unreadable.
    QCOMPARE(c.ctx.settings.values().memoFilePath[0], c.file(u"schedule.dat"_s));
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(QString()));
    QVERIFY(c.ctx.memo.unreadable(0).has_value());
    // The other page is loaded all the same.
    QCOMPARE(Value(c.ctx.memo.text(1)), Value(u"裏"_s));
    QVERIFY(!c.ctx.memo.unreadable(1));

    // The page the user did not load is never written, whatever it was given.
    saveSettings(c.ctx, {u"typed"_s, u"裏"_s});
    QCOMPARE(c.bytes(u"schedule.dat"_s), CoreFiles::cp932(u"\"8 既定\"\r\n"_s));
    QCOMPARE(c.bytes(u"memo.dat"_s), CoreFiles::cp932(u"\"裏\"\r\n"_s));
}

void TestMemoPages::missingPageFileIsAnEmptyPage()
{
    CoreContext c;
    // The folder exists and only the file is missing. That is not a failure: no message is shown,
    // the page loads empty, the path is kept, and the next save creates the file.
    QVERIFY(putSettings(c, c.file(u"gone.dat"_s), QString()));
    QVERIFY(c.put(u"memo.dat"_s, u"\"裏\"\r\n"_s));
    c.ctx.memo.setLoaded(0, u"old"_s, {});
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(QString()));
    QCOMPARE(Value(c.ctx.memo.text(1)), Value(u"裏"_s));
    QVERIFY(!c.ctx.memo.unreadable(0));
    QCOMPARE(c.ctx.settings.values().memoFilePath[0], c.file(u"gone.dat"_s));
    saveSettings(c.ctx, {u"新しい"_s, u"裏"_s});
    QCOMPARE(CoreFiles::readBytes(c.file(u"gone.dat"_s)), CoreFiles::cp932(u"\"新しい\"\r\n"_s));
}

void TestMemoPages::emptyPathMeansTheDefaultFile()
{
    CoreContext c;
    // Only the front page gets a custom path; the back page is given an empty path.
    const QString custom = c.file(u"mine.dat"_s);
    QVERIFY(putSettings(c, custom, QString()));
    loadSettings(c.ctx);
    QCOMPARE(memoPagePath(c.ctx, 0), custom);
    QCOMPARE(memoPagePath(c.ctx, 1), c.file(u"memo.dat"_s));
    saveSettings(c.ctx, {u"表"_s, u"裏"_s});
    QCOMPARE(CoreFiles::readBytes(custom), CoreFiles::cp932(u"\"表\"\r\n"_s));
    QCOMPARE(c.bytes(u"memo.dat"_s), CoreFiles::cp932(u"\"裏\"\r\n"_s));
    // An empty path resolves to memo.dat in the program folder for both reading and writing, yet
    // the setting itself stays empty after the save.
    QCOMPARE(c.ctx.settings.values().memoFilePath[1], QString());
}

void TestMemoPages::unreadablePageIsNeverWrittenOver_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    // Each kind of damage is tried on both pages. A folder or a pipe in the file's place gives the
    // invalid-name message, while unreadable contents give the read failure message.
    for (int page = 0; page < 2; ++page) {
        const QByteArray side = page == 0 ? "front: " : "back: ";
        const QString invalid = u"ファイル名が無効です"_s;
        const QString refused = u"ファイルを読み込めませんでした"_s;
        QTest::newRow(side + "a folder in its place") << page << u"folder"_s << invalid;
        QTest::newRow(side + "a NUL byte") << page << u"nul"_s << refused;
        QTest::newRow(side + "a pipe in its place") << page << u"pipe"_s << invalid;
        QTest::newRow(side + "too large") << page << u"large"_s << refused;
        QTest::newRow(side + "too many lines") << page << u"lines"_s << refused;
    }
}

void TestMemoPages::unreadablePageIsNeverWrittenOver()
{
    QFETCH(int, page);
    QFETCH(QString, damage);
    QFETCH(QString, message);
    CoreContext c;
    QVERIFY(putSettings(c, QString(), QString()));
    const QString name = page == 0 ? u"schedule.dat"_s : u"memo.dat"_s;
    const QString other = page == 0 ? u"memo.dat"_s : u"schedule.dat"_s;
    QVERIFY(c.put(other, u"\"healthy\"\r\n"_s));
    const QString path = c.file(name);
    // The page file putSettings wrote is removed, so the damaged entry can take its name.
    QVERIFY(QFile::remove(path));
    QByteArray before;
    if (damage == u"folder") {
        QVERIFY(QDir(c.dir.path()).mkdir(name));
    } else if (damage == u"pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (damage == u"nul") {
        before = QByteArray("\"a\0b\"\r\n", 7);
        QVERIFY(CoreFiles::writeBytes(path, before));
    } else if (damage == u"lines") {
        // The page is filled with maxLines lines of x and then closed with a quote, so reading it
        // hits the line limit.
        before =
            QByteArray("\"") + QByteArray("x\r\n").repeated(Limits::memoPage.maxLines) + "\"\r\n";
        QVERIFY(CoreFiles::writeBytes(path, before));
    } else {
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write("\"x\"\r\n") == 5);
        QVERIFY(big.resize(Limits::memoPage.maxBytes + 1)); // sparse: no disk space taken
    }
    // The size is recorded for the sparse file, whose contents are compared by size instead of
    // bytes.
    const qint64 sizeBefore = QFileInfo(path).size();

    loadSettings(c.ctx);
    // Only the start of the joined messages is checked, since each message goes on with details
    // about the file.
    QVERIFY2(c.platform.messageTexts().join(u'|').startsWith(message),
             qPrintable(c.platform.messageTexts().join(u'|')));
    QVERIFY(c.ctx.memo.unreadable(size_t(page)).has_value());
    QCOMPARE(c.ctx.memo.unreadable(size_t(page))->path, path);
    // The healthy page was read all the same.
    QVERIFY(!c.ctx.memo.unreadable(size_t(1 - page)));
    QCOMPARE(Value(c.ctx.memo.text(size_t(1 - page))), Value(u"healthy"_s));

    // Typing on both and closing: only the healthy page's file changes.
    saveSettings(c.ctx, {u"typed front"_s, u"typed back"_s});
    // The healthy page's file gets the text typed on its own side.
    QCOMPARE(c.bytes(other), QByteArray(page == 0 ? "\"typed back\"\r\n" : "\"typed front\"\r\n"));
    const QFileInfo after(path);
    if (damage == u"folder")
        QVERIFY(after.isDir());
    else if (damage == u"pipe")
        QVERIFY(!after.isFile() && after.exists());
    else if (!before.isEmpty())
        QCOMPARE(c.bytes(name), before);
    else
        QCOMPARE(after.size(), sizeBefore);
}

void TestMemoPages::binaryPageFileIsRefusedAndKept()
{
    CoreContext c;
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QVERIFY(putSettings(c, c.file(u"picture.png"_s), QString()));
    QVERIFY(CoreFiles::writeBytes(c.file(u"picture.png"_s), picture));
    loadSettings(c.ctx);
    // Any file that is not text is refused with the notText read message, whatever its name.
    QCOMPARE(c.platform.messageTexts(),
             QStringList{readFailureText(c.file(u"picture.png"_s), {Failure::notText, {}})});
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(QString()));
    // After a refused load, saving an empty page must leave the picture's bytes unchanged.
    saveSettings(c.ctx, {QString(), QString()});
    QCOMPARE(c.bytes(u"picture.png"_s), picture);
}

QTEST_GUILESS_MAIN(TestMemoPages)
#include "tst_memopages.moc"
