// Each of the five data files damaged in every way a user's disk can offer: the program tells
// what it found, starts all the same, and closes without losing anything of the user's.
#include "controls.h"
#include "mainfixture.h"

#include "corefiles.h"
#include "fileio.h"
#include "shownword.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStringEncoder>
#include <QTest>

#include <optional>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// damaged returns no bytes for Empty, Missing, Folder and NoPermission; for these the test itself
// writes an empty file, leaves the file out, makes a folder in its place, or writes healthy bytes
// and then removes every permission.
enum class Damage {
    Empty,
    Missing,
    Folder,
    Garbage,
    TruncatedCp932,
    InvalidCp932,
    Utf8Bom,
    Utf8,
    Utf16LeBom,
    Utf16Be,
    GiantLine,
    MillionCommas,
    UnterminatedQuote,
    HugeNumber,
    NotANumber,
    NulBytes,
    LoneLf,
    LoneCr,
    NoPermission,
};

// What is left of the user's file after the program started on it and closed.
enum class Kept {
    Same,    // byte for byte as it was
    Aside,   // replaced at close, the old bytes kept whole as name.bak
    Read,    // read whole and written back at close: its settings are the same
    Folder,  // still the folder it was
    Absent,  // still missing
    Created, // missing before, written new at close, private
};

struct Row
{
    // A file name inside the temporary folder; damaged also uses it to tell the settings file from
    // the others.
    QString file;
    Damage damage;
    QString message; // the start of the first message shown, "" for none
    Kept kept;
};

QByteArray reencoded(const QString &text, QStringConverter::Encoding encoding, bool bom)
{
    // WriteBom puts the byte order mark in front of the encoded text; Default leaves it out, which
    // gives the UTF-16BE case with no BOM.
    QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom
                                         : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

QByteArray garbage()
{
    QByteArray bytes;
    quint32 x = 12345;
    // A fixed seed and a fixed step give the same 4096 bytes on every run, so a failing row
    // repeats. Only the top byte of each 32-bit state is kept, because the low bits of such a step
    // repeat after short periods.
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        bytes.append(char(x >> 24));
    }
    return bytes;
}

// Puts by in place of the first field, which ends at the first comma or the first CR LF, whichever
// comes first. For example, "3,4\r\n5" with "NaN" gives "NaN,4\r\n5", and "3\r\n4,5" gives
// "NaN\r\n4,5". A text with neither a comma nor a CR LF is replaced whole.
QString withFirstFieldReplaced(const QString &text, const QString &by)
{
    const qsizetype end = text.indexOf(u',');
    const qsizetype line = text.indexOf(u"\r\n"_s);
    const qsizetype cut = end >= 0 && (line < 0 || end < line) ? end : line;
    return by + text.mid(cut < 0 ? text.size() : cut);
}

// The damaged bytes, made from the healthy file's text.
QByteArray damaged(const QString &file, Damage damage, const QString &text)
{
    // Only the settings file gets a bad number inside its first field; every other file gets the
    // bad number as a new first line.
    const bool settings = file == u"TAMOtime.INI";
    switch (damage) {
    case Damage::Garbage:
        return garbage();
    case Damage::TruncatedCp932:
        // Cut off while a double-byte character was being written.
        return CoreFiles::cp932(text) + "\x82";
    case Damage::InvalidCp932: {
        QByteArray bytes = CoreFiles::cp932(text);
        // The bytes go just before the first CR, so they land inside the first line and not at the
        // end of the file.
        bytes.insert(bytes.indexOf('\r'), "\xa0\x85\x40");
        return bytes;
    }
    case Damage::Utf8Bom:
        // The BOM is written by hand because toUtf8 adds none.
        return "\xef\xbb\xbf" + text.toUtf8();
    case Damage::Utf8:
        return text.toUtf8();
    case Damage::Utf16LeBom:
        return reencoded(text, QStringConverter::Utf16LE, true);
    case Damage::Utf16Be:
        return reencoded(text, QStringConverter::Utf16BE, false);
    case Damage::GiantLine:
        // The million-character line comes ahead of all the healthy lines, so the reader meets it
        // before anything it knows.
        return CoreFiles::cp932(QString(1'000'000, u'あ') + u"\r\n"_s + text);
    case Damage::MillionCommas:
        return QByteArray(1'000'000, ',') + "\r\n" + CoreFiles::cp932(text);
    case Damage::UnterminatedQuote: {
        // The quote opens the last line. A settings file is cut to the 24 lines every copy
        // reads: the optional lines after them would otherwise give the runaway quote fields.
        QString t = text;
        if (settings) {
            // end starts at -2 so that the first search begins at 0. Each pass finds the next CR
            // LF; after 24 passes end points at the 24th line's CR, and the truncation keeps that
            // CR LF. A text with fewer lines leaves end at -1 and is kept whole.
            qsizetype end = -2;
            for (int line = 1; line <= 24 && end != -1; ++line)
                end = t.indexOf(u"\r\n"_s, end + 2);
            if (end != -1)
                t.truncate(end + 2);
        }
        // trimmed drops the final CR LF, so lastIndexOf finds the line end before the last line.
        // The quote then goes at the start of the last line, or at position 0 for a one-line text.
        const qsizetype last = t.trimmed().lastIndexOf(u"\r\n"_s);
        t.insert(last < 0 ? 0 : last + 2, u'"');
        return CoreFiles::cp932(t);
    }
    case Damage::HugeNumber:
        return CoreFiles::cp932(settings ? withFirstFieldReplaced(text, u"1e400"_s)
                                         : u"1e400\r\n"_s + text);
    case Damage::NotANumber:
        return CoreFiles::cp932(settings ? withFirstFieldReplaced(text, u"NaN"_s)
                                         : u"NaN\r\n"_s + text);
    case Damage::NulBytes: {
        QByteArray bytes = CoreFiles::cp932(text);
        // Two NUL bytes go after the first byte, inside the first line.
        bytes.insert(1, QByteArray("\0\0", 2));
        return bytes;
    }
    case Damage::LoneLf:
        return CoreFiles::cp932(QString(text).replace(u"\r\n"_s, u"\n"_s));
    case Damage::LoneCr:
        return CoreFiles::cp932(QString(text).replace(u"\r\n"_s, u"\r"_s));
    case Damage::Empty:
    case Damage::Missing:
    case Damage::Folder:
    case Damage::NoPermission:
        break;
    }
    // Reached only by the four cases above, which get no bytes; for Empty that is exactly what
    // gets written.
    return QByteArray();
}

QByteArray damageName(Damage damage)
{
    switch (damage) {
    case Damage::Empty:
        return "empty";
    case Damage::Missing:
        return "missing";
    case Damage::Folder:
        return "a folder in its place";
    case Damage::Garbage:
        return "binary garbage";
    case Damage::TruncatedCp932:
        return "CP932 cut after a lead byte";
    case Damage::InvalidCp932:
        return "invalid CP932 bytes";
    case Damage::Utf8Bom:
        return "UTF-8 with BOM";
    case Damage::Utf8:
        return "UTF-8 without BOM";
    case Damage::Utf16LeBom:
        return "UTF-16LE with BOM";
    case Damage::Utf16Be:
        return "UTF-16BE without BOM";
    case Damage::GiantLine:
        return "a line of a million characters";
    case Damage::MillionCommas:
        return "a million commas";
    case Damage::UnterminatedQuote:
        return "an unterminated quote";
    case Damage::HugeNumber:
        return "1e400 in a number field";
    case Damage::NotANumber:
        return "NaN in a number field";
    case Damage::NulBytes:
        return "NUL bytes";
    case Damage::LoneLf:
        return "lone LF line ends";
    case Damage::LoneCr:
        return "lone CR line ends";
    case Damage::NoPermission:
        return "permission 000";
    }
    // Reached only for a value outside the enumerators, since the switch names all nineteen.
    return "?";
}

// Root passes every permission check by two capabilities; without them, this thread meets a
// file of mode 000 as any user does. Capabilities belong to a thread: the loaders run on this one.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        // A non-root user needs nothing dropped. If root cannot read its capabilities, m_dropped
        // stays false and checked() reports false.
        if (::geteuid() != 0 || syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Only the effective set loses the two bits, and both capabilities lie in the first 32-bit
        // word. The permitted set is kept, which is what lets the destructor restore m_saved.
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutPermissionOverride()
    {
        // Restored only when the drop actually took effect.
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutPermissionOverride(const WithoutPermissionOverride &) = delete;
    WithoutPermissionOverride &operator=(const WithoutPermissionOverride &) = delete;

    /** Whether permissions are checked now: not root, or root without the two capabilities. */
    bool checked() const { return ::geteuid() != 0 || m_dropped; }

private:
    // Version 3 uses two data structs, one for each 32-bit half of the capability bits; pid 0
    // means the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

// tooLarge and notText hold the same text; a row expecting either one also requires the file's
// path in the message.
const QString tooLarge = u"ファイルを読み込めませんでした"_s;
const QString notText = u"ファイルを読み込めませんでした"_s;
const QString invalidName = u"ファイル名が無効です"_s;
const QString shortSettings = u"Tamoiniファイルのデータ数が不足しています"_s;

} // namespace

// Lets a Row travel through QTest's data table and come back out through QFETCH.
Q_DECLARE_METATYPE(Row)

class TestBadFiles : public QObject, public MainFixture
{
    Q_OBJECT
private slots:
    // Each slot forwards to the fixture, because QTest calls only the slots of the test object.
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup() { MainFixture::cleanup(); }

    void startsAndKeepsEverything_data();
    void startsAndKeepsEverything();
    void giantWordShowsItsBeginning();
    void markupInTheFilesIsShownAsTyped();
};

void TestBadFiles::startsAndKeepsEverything_data()
{
    QTest::addColumn<Row>("row");
    const QString ini = u"TAMOtime.INI"_s;
    const QString holidays = u"holiday.txt"_s;
    const QString words = u"kakugen.txt"_s;
    const QString front = u"schedule.dat"_s;
    const QString back = u"memo.dat"_s;
    const QString noHolidays = u"休日ファイル名がありません"_s;
    const QString missingIni = u"Tamotime．ｉｎｉファイルがありません"_s;

    // The settings file is rewritten at close, so its damaged bytes are either moved aside or read
    // through. The holidays and words files are not rewritten at close, and after start-up and
    // close they are the same bytes, the same folder, or still missing.
    const QList<Row> rows{
        {ini, Damage::Empty, shortSettings, Kept::Aside},
        {ini, Damage::Missing, missingIni, Kept::Created},
        {ini, Damage::Folder, invalidName, Kept::Folder},
        {ini, Damage::Garbage, notText, Kept::Aside},
        {ini, Damage::TruncatedCp932, QString(), Kept::Aside},
        {ini, Damage::InvalidCp932, QString(), Kept::Aside},
        {ini, Damage::Utf8Bom, QString(), Kept::Read},
        {ini, Damage::Utf8, QString(), Kept::Read},
        {ini, Damage::Utf16LeBom, QString(), Kept::Read},
        {ini, Damage::Utf16Be, QString(), Kept::Read},
        {ini, Damage::GiantLine, tooLarge, Kept::Aside},
        {ini, Damage::MillionCommas, tooLarge, Kept::Aside},
        {ini, Damage::UnterminatedQuote, shortSettings, Kept::Aside},
        {ini, Damage::HugeNumber, QString(), Kept::Read},
        {ini, Damage::NotANumber, QString(), Kept::Read},
        {ini, Damage::NulBytes, notText, Kept::Aside},
        {ini, Damage::LoneLf, QString(), Kept::Read},
        {ini, Damage::LoneCr, QString(), Kept::Read},
        {ini, Damage::NoPermission, invalidName, Kept::Aside},

        {holidays, Damage::Empty, QString(), Kept::Same},
        {holidays, Damage::Missing, noHolidays, Kept::Absent},
        {holidays, Damage::Folder, u"75 : "_s, Kept::Folder},
        {holidays, Damage::Garbage, notText, Kept::Same},
        {holidays, Damage::TruncatedCp932, QString(), Kept::Same},
        {holidays, Damage::InvalidCp932, QString(), Kept::Same},
        {holidays, Damage::Utf8Bom, QString(), Kept::Same},
        {holidays, Damage::Utf8, QString(), Kept::Same},
        {holidays, Damage::Utf16LeBom, QString(), Kept::Same},
        {holidays, Damage::Utf16Be, QString(), Kept::Same},
        {holidays, Damage::GiantLine, tooLarge, Kept::Same},
        {holidays, Damage::MillionCommas, tooLarge, Kept::Same},
        {holidays, Damage::UnterminatedQuote, QString(), Kept::Same},
        {holidays, Damage::HugeNumber, QString(), Kept::Same},
        {holidays, Damage::NotANumber, QString(), Kept::Same},
        {holidays, Damage::NulBytes, notText, Kept::Same},
        {holidays, Damage::LoneLf, QString(), Kept::Same},
        {holidays, Damage::LoneCr, QString(), Kept::Same},
        {holidays, Damage::NoPermission, u"75 : "_s, Kept::Same},

        {words, Damage::Empty, QString(), Kept::Same},
        {words, Damage::Missing, QString(), Kept::Absent},
        {words, Damage::Folder, invalidName, Kept::Folder},
        {words, Damage::Garbage, notText, Kept::Same},
        {words, Damage::TruncatedCp932, QString(), Kept::Same},
        {words, Damage::InvalidCp932, QString(), Kept::Same},
        {words, Damage::Utf8Bom, QString(), Kept::Same},
        {words, Damage::Utf8, QString(), Kept::Same},
        {words, Damage::Utf16LeBom, QString(), Kept::Same},
        {words, Damage::Utf16Be, QString(), Kept::Same},
        {words, Damage::GiantLine, QString(), Kept::Same},
        {words, Damage::MillionCommas, QString(), Kept::Same},
        {words, Damage::UnterminatedQuote, QString(), Kept::Same},
        {words, Damage::HugeNumber, QString(), Kept::Same},
        {words, Damage::NotANumber, QString(), Kept::Same},
        {words, Damage::NulBytes, notText, Kept::Same},
        {words, Damage::LoneLf, QString(), Kept::Same},
        {words, Damage::LoneCr, QString(), Kept::Same},
        {words, Damage::NoPermission, invalidName, Kept::Same},
    };
    // Row names combine the file and the damage; each file has one row per damage, so every name
    // is unique.
    for (const Row &row : rows) {
        const QByteArray name = row.file.toUtf8() + ": " + damageName(row.damage);
        QTest::newRow(name.constData()) << row;
    }
    // Both memo pages get the same rows. For these rows the final check that the pages are
    // unchanged does not run.
    for (const QString &page : {front, back}) {
        const QList<Row> pageRows{
            {page, Damage::Empty, QString(), Kept::Same},
            {page, Damage::Missing, QString(), Kept::Absent},
            {page, Damage::Folder, invalidName, Kept::Folder},
            {page, Damage::Garbage, notText, Kept::Same},
            {page, Damage::TruncatedCp932, QString(), Kept::Same},
            {page, Damage::InvalidCp932, QString(), Kept::Same},
            {page, Damage::Utf8Bom, QString(), Kept::Same},
            {page, Damage::Utf8, QString(), Kept::Same},
            {page, Damage::Utf16LeBom, QString(), Kept::Same},
            {page, Damage::Utf16Be, QString(), Kept::Same},
            {page, Damage::GiantLine, tooLarge, Kept::Same},
            {page, Damage::MillionCommas, tooLarge, Kept::Same},
            {page, Damage::UnterminatedQuote, QString(), Kept::Same},
            {page, Damage::HugeNumber, QString(), Kept::Same},
            {page, Damage::NotANumber, QString(), Kept::Same},
            {page, Damage::NulBytes, notText, Kept::Same},
            {page, Damage::LoneLf, QString(), Kept::Same},
            {page, Damage::LoneCr, QString(), Kept::Same},
            {page, Damage::NoPermission, invalidName, Kept::Same},
        };
        for (const Row &row : pageRows) {
            const QByteArray name = row.file.toUtf8() + ": " + damageName(row.damage);
            QTest::newRow(name.constData()) << row;
        }
    }
}

void TestBadFiles::startsAndKeepsEverything()
{
    QFETCH(Row, row);
    // The capabilities are dropped before the file loses its permissions and stay dropped through
    // start-up and close, so the loaders and the writes at close meet mode 000 as an ordinary user
    // would.
    std::optional<WithoutPermissionOverride> asUser;
    if (row.damage == Damage::NoPermission) {
        asUser.emplace();
        if (!asUser->checked())
            QSKIP("root without the right to drop its capabilities reads files of any mode");
    }
    const Settings s = baseSettings();
    // Writes the settings and both memo pages healthy; the words and holidays files are already
    // there from init, so only row.file is left to spoil.
    writeDataFiles(s);
    const QString path = m_dir->filePath(row.file);
    // The damage is built from the file's own healthy text, decoded, so each row starts from the
    // file the program itself wrote.
    const QString healthy = TextCodec::decode(CoreFiles::readBytes(path));
    const QByteArray bytes = damaged(row.file, row.damage, healthy);
    QVERIFY(QFile::remove(path));
    if (row.damage == Damage::Folder) {
        QVERIFY(QDir(m_dir->path()).mkdir(row.file));
    } else if (row.damage == Damage::NoPermission) {
        // NoPermission keeps the healthy bytes. Only the mode changes, and it changes after before
        // has been read.
        QVERIFY(CoreFiles::writeBytes(path, CoreFiles::cp932(healthy)));
    } else if (row.damage != Damage::Missing) {
        QVERIFY(CoreFiles::writeBytes(path, bytes));
    }
    // before is read while the file can still be read; a missing file or a folder gives empty
    // bytes.
    const QByteArray before = QFileInfo(path).isFile() ? CoreFiles::readBytes(path) : QByteArray();
    if (row.damage == Damage::NoPermission)
        QVERIFY(QFile::setPermissions(path, {}));

    TimeMain *w = startUpOnFiles();
    const QStringList told = m_platform->messageTexts();
    if (row.message.isEmpty()) {
        QVERIFY2(told.isEmpty(), qPrintable(told.join(u'|')));
    } else {
        QVERIFY2(!told.isEmpty() && told.first().startsWith(row.message),
                 qPrintable(told.join(u'|')));
        if (row.message == tooLarge || row.message == notText)
            QVERIFY2(told.first().contains(path), qPrintable(told.first()));
    }
    // The program runs: its window is up, the panel shows at most a few thousand characters.
    QVERIFY(w->isVisible());
    // However a words file is spoiled, the panel must stay under the shown-word limit plus a small
    // margin.
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->toPlainText().size() < maxShownWordLength + 40);

    w->close();
    QVERIFY(!w->isVisible());
    // The capabilities come back first. Then the file and any .bak get their owner's rights again,
    // so the checks below can read them and the folder can be removed.
    asUser.reset();
    if (row.damage == Damage::NoPermission) {
        for (const QString &file : {path, path + u".bak"_s})
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QFileInfo after(path);
    switch (row.kept) {
    case Kept::Same:
        QCOMPARE(CoreFiles::readBytes(path), before);
        break;
    case Kept::Aside:
        // The damaged bytes survive whole in name.bak, and a new file stands under the name.
        QCOMPARE(CoreFiles::readBytes(path + u".bak"_s), before);
        QVERIFY(after.isFile());
        break;
    case Kept::Read: {
        // The settings are loaded again from disk, so this compares what close wrote and not what
        // the window holds in memory.
        const Settings back = reloadedSettings();
        QCOMPARE(back.titleBarText, s.titleBarText);
        QCOMPARE(back.itemFontName, s.itemFontName);
        QCOMPARE(back.memoFilePath, s.memoFilePath);
        // A file that was read through is rewritten in place, with no .bak beside it.
        QVERIFY(!QFile::exists(path + u".bak"_s));
        break;
    }
    case Kept::Folder:
        QVERIFY(after.isDir());
        break;
    case Kept::Absent:
        QVERIFY(!after.exists());
        break;
    case Kept::Created:
        QVERIFY(after.isFile());
        // The new file must carry no group or other read or write bit.
        QCOMPARE(int(after.permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)),
                 0);
        break;
    }
    // The memo pages nobody typed on are never rewritten.
    if (row.file != u"schedule.dat" && row.file != u"memo.dat") {
        // Runs only when neither memo page is the spoiled file, because a spoiled page no longer
        // holds these texts.
        QCOMPARE(pageInFile(m_dir->filePath(u"schedule.dat"_s)), scheduleText);
        QCOMPARE(pageInFile(m_dir->filePath(u"memo.dat"_s)), memoText);
    }
}

void TestBadFiles::giantWordShowsItsBeginning()
{
    // Today (8 October 2001) is day 281: its word is a line of a million characters.
    QString words;
    for (int day = 1; day <= 366; ++day)
        words += day == 281 ? QString(1'000'000, u'語') + u"\r\n"_s : u"言葉%1\r\n"_s.arg(day);
    writeFile(u"kakugen.txt"_s, words);
    TimeMain *w = start(baseSettings());
    QCOMPARE(m_platform->messageTexts(), QStringList());
    // The context keeps the whole word; only the panel cuts it short.
    QCOMPARE(ctx().todaysWord.toText().size(), 1'000'000);
    const QString panel = control<QPlainTextEdit>(w, "Text2")->toPlainText();
    // The panel ends in exactly maxShownWordLength characters of the word followed by an ellipsis,
    // U+2026.
    QVERIFY(panel.endsWith(QString(maxShownWordLength, u'語') + QChar(0x2026)));
    // The count shows that no more of the word appears before that tail.
    QCOMPARE(panel.count(u'語'), maxShownWordLength);
}

void TestBadFiles::markupInTheFilesIsShownAsTyped()
{
    // The word panel and the memo pages are plain text boxes: markup stays text.
    const QString markup = u"<h1>見出し</h1><img src=/dev/zero>"_s;
    QString words;
    for (int day = 1; day <= 366; ++day)
        words += day == 281 ? u"\"%1\"\r\n"_s.arg(markup) : u"言葉%1\r\n"_s.arg(day);
    writeFile(u"kakugen.txt"_s, words);
    TimeMain *w = start(baseSettings(), markup + u"\r\n"_s, markup);
    QVERIFY(control<QPlainTextEdit>(w, "Text2")->toPlainText().endsWith(markup));
    // The front page was given a trailing CR LF, which the box shows as a newline; the back page
    // had none.
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 0)->toPlainText(), markup + u'\n');
    w->showMemoPage(1);
    QCOMPARE(control<QPlainTextEdit>(w, "Text3", 1)->toPlainText(), markup);
}

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
