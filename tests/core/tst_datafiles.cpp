/*
 * Tests how the data files in the program folder are loaded: the holiday list and the file of
 * daily sayings. It also tests reading and writing memo pages, and building the numbered list of
 * all sayings. Each case makes a CoreContext, writes a file in CP932 with put, runs the loader,
 * and then checks the values left in the AppContext and the messages FakePlatform recorded, with
 * their icons and titles. The memo and list functions return an optional FileFailure, empty on
 * success. For each kind of failure, the reason and the text a user sees are checked.
 */
#include "corecontext.h"
#include "holidayfile.h"
#include "memofile.h"
#include "shownword.h"
#include "todayswordfile.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Compared word for word with the recorded messages, so any change to the wording fails these
// tests.
const QString noHolidays = u"休日ファイル名がありません\r\n 休日設定を行いません\r\n"
                           u"Holiday.txt ﾌｧｲﾙを追加して下さい"_s;
const QString tooManyHolidays = u"休日数は１００以下にして下さい"_s;

// Gives count lines, each the prefix and its number ending in CRLF; count 2 with prefix 言葉 gives
// 言葉1 and 言葉2.
QString numberedLines(int count, const QString &prefix)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += prefix + QString::number(i) + u"\r\n"_s;
    return text;
}

// Gives consecutive days from 2030/1/1 with no leading zeros; i = 31 gives 2030/2/1.
QString holidayLines(int count)
{
    QString text;
    const QDate first(2030, 1, 1);
    for (int i = 0; i < count; ++i)
        text += first.addDays(i).toString(u"yyyy/M/d"_s) + u"\r\n"_s;
    return text;
}

} // namespace

class TestDataFiles final : public QObject
{
    Q_OBJECT
private slots:
    void holidays_data();
    void holidays();
    void missingHolidayFile();
    void holidayFileIsAFolder();
    void shippedHolidayFileIsEmpty();
    void todaysWord_data();
    void todaysWord();
    void missingTodaysWordFile();
    void todaysWordFileIsAFolder();
    void readsAndWritesMemoFiles();
    void memoFileFailures_data();
    void memoFileFailures();
    void listsAllWords();
    void longListsAreCut();
    void listOfMissingWordsFile();
};

void TestDataFiles::holidays_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("some");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty file") << QString() << 0 << QStringList() << QStringList();
    // The quotes around the second date are dropped from the stored entry.
    QTest::newRow("a quoted date on the second line")
        << u"2001/1/1\r\n\"2001/2/11\"\r\n"_s << 2 << QStringList{u"2001/1/1"_s, u"2001/2/11"_s}
        << QStringList();
    QTest::newRow("several on one line")
        << u"2001/5/3,2001/5/4,2001/5/5"_s << 3
        << QStringList{u"2001/5/3"_s, u"2001/5/4"_s, u"2001/5/5"_s} << QStringList();
    // Empty lines add no entry, so only two dates count.
    QTest::newRow("blank lines hold no entry")
        << u"2001/1/1\r\n\r\n2001/1/2\r\n\r\n"_s << 2 << QStringList{u"2001/1/1"_s, u"2001/1/2"_s}
        << QStringList();
    QTest::newRow("100 entries") << holidayLines(100) << 100 << QStringList{u"2030/1/1"_s}
                                 << QStringList();
    // Loading stops at 100 entries and gives the too-many message once.
    QTest::newRow("150 entries stop at 100")
        << holidayLines(150) << 100 << QStringList{u"2030/1/1"_s} << QStringList{tooManyHolidays};
}

void TestDataFiles::holidays()
{
    QFETCH(QString, content);
    QFETCH(int, count);
    QFETCH(QStringList, some);
    QFETCH(QStringList, messages);
    CoreContext c;
    QVERIFY(c.put(u"holiday.txt"_s, content));
    loadHolidays(c.ctx);
    QCOMPARE(c.platform.messageTexts(), messages);
    // An error message here has a Stop icon and no title.
    if (!messages.isEmpty()) {
        QCOMPARE(c.platform.messages[0].title, QString());
        QCOMPARE(c.platform.messages[0].icon, MsgIcon::Stop);
    }
    // When there are no entries, holidayLast stays empty and the first slot holds nothing.
    if (count == 0) {
        QVERIFY(c.ctx.holidayLast.isEmpty());
        QCOMPARE(c.ctx.holidays[0], QString());
        return;
    }
    // holidayLast is the index of the last entry, so 100 entries give 99.
    QCOMPARE(c.ctx.holidayLast, Value(count - 1));
    for (int i = 0; i < some.size(); ++i)
        QCOMPARE(c.ctx.holidays[i], some[i]);
    // The slot after the limit stays empty, even when the file held 150 dates.
    QCOMPARE(c.ctx.holidays[100], QString());
    if (count == 100)
        QCOMPARE(c.ctx.holidays[99], QDate(2030, 1, 1).addDays(99).toString(u"yyyy/M/d"_s));
}

void TestDataFiles::missingHolidayFile()
{
    CoreContext c;
    loadHolidays(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList{noHolidays});
    // A missing file gets an Exclamation with the caption as its title, unlike the Stop message
    // for too many entries.
    QCOMPARE(c.platform.messages[0].icon, MsgIcon::Exclamation);
    QCOMPARE(c.platform.messages[0].title, c.platform.caption);
    QVERIFY(c.ctx.holidayLast.isEmpty());
}

void TestDataFiles::holidayFileIsAFolder()
{
    CoreContext c;
    QVERIFY(QDir(c.dir.path()).mkdir(u"holiday.txt"_s));
    loadHolidays(c.ctx);
    QCOMPARE(c.platform.messages.size(), 1);
    // Only the start of the text is fixed; the whole text is printed on failure.
    QVERIFY2(c.platform.messages[0].text.startsWith(u"75 : "_s),
             qPrintable(c.platform.messages[0].text));
    QCOMPARE(c.platform.messages[0].icon, MsgIcon::None);
}

void TestDataFiles::shippedHolidayFileIsEmpty()
{
    // The national holidays come from the calendar itself; the file is there for the user's
    // own days, and its being there keeps the start free of the missing-file message.
    CoreContext c;
    // Needs TAMO_SOURCE_DIR set to the source folder. Without it, the path starts at /data and the
    // isFile check fails.
    const QString path = qEnvironmentVariable("TAMO_SOURCE_DIR") + u"/data/holiday.txt"_s;
    QVERIFY(QFileInfo(path).isFile());
    const QByteArray shipped = CoreFiles::readBytes(path);
    QCOMPARE(shipped, QByteArray());
    // The shipped bytes are written unchanged, so the load sees the file exactly as it ships.
    QVERIFY(CoreFiles::writeBytes(c.file(u"holiday.txt"_s), shipped));
    loadHolidays(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    QVERIFY(c.ctx.holidayLast.isEmpty());
}

void TestDataFiles::todaysWord_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Value>("word");
    // 2026/2/1 is day 32 of the year, so the 32nd line is chosen.
    QTest::newRow("day 32 of 400")
        << numberedLines(400, u"言葉"_s) << QDate(2026, 2, 1) << Value(u"言葉32"_s);
    // 2024 is a leap year, so 31 December is day 366. With only 365 lines, the last one is used.
    QTest::newRow("day 366 of 365 gives the last")
        << numberedLines(365, u"言葉"_s) << QDate(2024, 12, 31) << Value(u"言葉365"_s);
    // An unquoted comma splits a,b into two entries, so day 2 falls on b.
    QTest::newRow("an unquoted comma makes two entries")
        << u"a,b\r\nc\r\n"_s << QDate(2026, 1, 2) << Value(u"b"_s);
    // The quoted a,b is one entry, so day 2 falls on c.
    QTest::newRow("a quoted comma stays in one entry")
        << u"\"a,b\"\r\nc\r\n"_s << QDate(2026, 1, 2) << Value(u"c"_s);
    QTest::newRow("a quoted saying keeps its comma")
        << u"\"a,b\"\r\nc\r\n"_s << QDate(2026, 1, 1) << Value(u"a,b"_s);
    // A bare 42 loads as a number, not as text; isNumber checks the kind apart from the value.
    QTest::newRow("a plain number is a number") << u"42\r\n"_s << QDate(2026, 1, 1) << Value(42);
    // Only the word is left as it was; the day is still set.
    QTest::newRow("an empty file leaves the word")
        << QString() << QDate(2026, 1, 1) << Value(u"yesterday"_s);
}

void TestDataFiles::todaysWord()
{
    QFETCH(QString, content);
    QFETCH(QDate, date);
    QFETCH(Value, word);
    CoreContext c;
    QVERIFY(c.put(u"kakugen.txt"_s, content));
    // The word is chosen by the platform's clock, not by the real date.
    c.platform.clock = QDateTime(date, QTime(12, 0));
    c.ctx.todaysWord = Value(u"yesterday"_s);
    loadTodaysWord(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    // todaysWordDay always takes the day of the year, whatever the file held.
    QCOMPARE(c.ctx.todaysWordDay, Value(date.dayOfYear()));
    QCOMPARE(c.ctx.todaysWord.isNumber(), word.isNumber());
    QCOMPARE(c.ctx.todaysWord, word);
}

void TestDataFiles::missingTodaysWordFile()
{
    CoreContext c;
    c.platform.clock = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    c.ctx.todaysWord = Value(u"kept"_s);
    loadTodaysWord(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    // 2026/3/1 is day 31 + 28 + 1 = 60.
    QCOMPARE(c.ctx.todaysWordDay, Value(60));
    QCOMPARE(c.ctx.todaysWord, Value(u"kept"_s));
}

void TestDataFiles::todaysWordFileIsAFolder()
{
    CoreContext c;
    QVERIFY(QDir(c.dir.path()).mkdir(u"kakugen.txt"_s));
    c.ctx.todaysWord = Value(u"kept"_s);
    loadTodaysWord(c.ctx);
    // A folder in the file's place gives a Stop message and keeps the old word.
    QCOMPARE(c.platform.messageTexts(), QStringList{u"ファイル名が無効です"_s});
    QCOMPARE(c.platform.messages[0].icon, MsgIcon::Stop);
    QCOMPARE(c.ctx.todaysWord, Value(u"kept"_s));
}

void TestDataFiles::readsAndWritesMemoFiles()
{
    QTemporaryDir dir;
    const QString path = CoreFiles::join(dir.path(), u"page.txt"_s);
    // Holds a comma, quotes and an emoji; an empty optional means success, and the text must read
    // back unchanged.
    const QString text = u"一行目, \"引用\"\r\n二行目 😀\r\n"_s;
    QVERIFY(!writeMemoFile(path, text));
    QString read;
    QVERIFY(!readMemoFile(path, read));
    QCOMPARE(read, text);

    // Quotes around the whole content and the final CRLF are dropped on reading.
    QVERIFY(CoreFiles::writeBytes(path, "\"abc\"\r\n"));
    QVERIFY(!readMemoFile(path, read));
    QCOMPARE(read, u"abc"_s);
    QVERIFY(!writeMemoFile(path, u"二"_s));
    // Text that fits CP932 is written as one quoted line ending in CRLF.
    QCOMPARE(CoreFiles::readBytes(path), CoreFiles::cp932(u"\"二\"\r\n"_s));
}

void TestDataFiles::memoFileFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("forWriting");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << u"none.txt"_s << false << u"ファイルが見つかりません"_s;
    QTest::newRow("missing folder, reading")
        << u"no/none.txt"_s << false << u"フォルダが見つかりません"_s;
    QTest::newRow("missing folder, writing")
        << u"no/none.txt"_s << true << u"フォルダが見つかりません"_s;
    QTest::newRow("a folder, reading") << u"folder"_s << false << u"このファイルは開けません"_s;
    QTest::newRow("a folder, writing") << u"folder"_s << true << u"このファイルは開けません"_s;
    QTest::newRow("a binary file")
        << u"picture.png"_s << false << u"テキストファイルではありません"_s;
    QTest::newRow("no name") << QString() << false << u"ファイル名が正しくありません"_s;
}

void TestDataFiles::memoFileFailures()
{
    QFETCH(QString, name);
    QFETCH(bool, forWriting);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The folder and the binary file are made for every row, so each row finds its case present.
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    QVERIFY(CoreFiles::writeBytes(CoreFiles::join(dir.path(), u"picture.png"_s),
                                  QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    // The no-name row passes a null path, not the folder's path.
    const QString path = name.isEmpty() ? QString() : CoreFiles::join(dir.path(), name);
    // After a failed read, the text must be cleared, not left as it was.
    QString text = u"stale"_s;
    const std::optional<FileFailure> failure =
        forWriting ? writeMemoFile(path, u"text"_s) : readMemoFile(path, text);
    QVERIFY(failure.has_value());
    // Only the start of the reason is fixed; the full reason is printed on failure.
    QVERIFY2(failureReason(*failure).startsWith(reason), qPrintable(failureReason(*failure)));
    if (!forWriting)
        QCOMPARE(text, QString());
    // The message a user sees names the file and the reason.
    const QString told =
        forWriting ? saveFailureText(path, *failure) : readFailureText(path, *failure);
    QVERIFY(told.contains(path));
    QVERIFY(told.contains(reason));
}

void TestDataFiles::listsAllWords()
{
    CoreContext c;
    QVERIFY(c.put(u"kakugen.txt"_s, u"A\r\nB\r\n\"C, D\"\r\n"_s));
    QString list;
    QVERIFY(!readAllWordsList(c.file(u"kakugen.txt"_s), list));
    // Each line is a space, the number, a space and the saying, ending in CRLF. The quotes of the
    // third saying are gone and its comma is kept.
    QCOMPARE(list, u" 1 A\r\n 2 B\r\n 3 C, D\r\n"_s);
}

void TestDataFiles::longListsAreCut()
{
    // A thousand sayings are listed, each up to the length the panel shows.
    CoreContext c;
    // The first saying is 500 characters longer than the panel shows, followed by sayings 2 to
    // 1500.
    QString words = QString(maxShownWordLength + 500, u'長') + u"\r\n"_s;
    for (int n = 2; n <= 1500; ++n)
        words += u"言葉%1\r\n"_s.arg(n);
    QVERIFY(c.put(u"kakugen.txt"_s, words));
    QString list;
    QVERIFY(!readAllWordsList(c.file(u"kakugen.txt"_s), list));
    const QStringList lines = list.split(u"\r\n"_s, Qt::SkipEmptyParts);
    // 1000 numbered lines, plus one closing line that marks the cut.
    QCOMPARE(lines.size(), 1001);
    // A long saying is cut to maxShownWordLength characters, followed by U+2026.
    QCOMPARE(lines.first(), u" 1 "_s + QString(maxShownWordLength, u'長') + QChar(0x2026));
    // Index 999 is the 1000th line, the last one listed.
    QCOMPARE(lines.at(999), u" 1000 言葉1000"_s);
    QCOMPARE(lines.last(), u" …"_s);
}

void TestDataFiles::listOfMissingWordsFile()
{
    CoreContext c;
    QString list = u"stale"_s;
    const std::optional<FileFailure> failure = readAllWordsList(c.file(u"kakugen.txt"_s), list);
    QVERIFY(failure.has_value());
    // When the file is missing, the failure is fileNotFound and the list is cleared.
    QCOMPARE(failure->number, Failure::fileNotFound);
    QVERIFY(list.isEmpty());
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_datafiles.moc"
