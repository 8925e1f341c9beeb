#include "corecontext.h"
#include "fileio.h"
#include "settings.h"
#include "settingsfile.h"
#include "smallfs.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The texts of the three messages the tests expect: a file with too few fields, a missing settings
// file and a missing path.
const QString tooShort = u"Tamoiniファイルのデータ数が不足しています"_s;
const QString noIni = u"Tamotime．ｉｎｉファイルがありません"_s;
const QString noPath = u"パスが見つかりません　ディスクを確認して下さい"_s;

// A full file with every kind of field: text with a comma and a line break, values stored as
// text, empty values, decimals and negative numbers.
QStringList goldenLines()
{
    return {
        u"1000,2000,6300,5000"_s,
        u"1,0,2,1,1,0"_s,
        u"0,0,16777215,0"_s,
        u"3,3,65535,1"_s,
        u"4,6,,0"_s,
        u"\"ＭＳ Ｐゴシック\",14,0,-1,255"_s,
        u"\"ＭＳ ゴシック\",12.5,-1,0,0"_s,
        u"\"Arial\",9,0,0,16711680"_s,
        u"\"ＭＳ 明朝\",10,0,0,32768"_s,
        u"\"ＭＳ ゴシック\",10,0,0,0"_s,
        u"\"今日も元気, 時計\r\n二行目\",1.5"_s,
        u"\"\",\"\""_s,
        u"\"1990\",\"1\",\"23\",10000,5000,2,3000,-300"_s,
        u"7800,1200,4000,3500,8421504,1"_s,
        u"\"ＭＳ ゴシック\",10,0,0,255"_s,
        u"\"ＭＳ ゴシック\",10,0,0,0"_s,
        u"\"ＭＳ ゴシック\",11,-1,0,0"_s,
        u"\"ＭＳ ゴシック\",10,0,-1,0"_s,
        u"\"ＭＳ ゴシック\",10,0,0,0"_s,
        u"\"ＭＳ ゴシック\",10,0,0,0"_s,
        u"\"ＭＳ ゴシック\",10,0,0,16711680"_s,
        u"\"Yu Gothic\",14,-1,-1,\"128\""_s,
        u"\"ＭＳ ゴシック\",10,0,0,0"_s,
        u"1,0,1,12632256,\"8388608\""_s,
        // The rows' zones (the lower row on Dublin, stored above as the UK), the chosen cities.
        u"\"\",\"\",\"Europe/Dublin\""_s,
        u"2,\"Europe/Dublin\",\"Asia/Kolkata\""_s,
        // Reminders on, 30 minutes before, day-long notes at 7:30, the panel icon, close hides.
        u"1,30,450,1,1"_s,
    };
}

// Every line, the last one included, ends in CR LF.
QString joined(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return text;
}

// Built from the TAMO_SOURCE_DIR environment variable; if it is unset the path begins at /data.
QString shippedIniPath()
{
    return qEnvironmentVariable("TAMO_SOURCE_DIR") + u"/data/TAMOtime.INI"_s;
}

} // namespace

class TestSettingsFile final : public QObject
{
    Q_OBJECT
private slots:
    void goldenFileRoundTripsByteForByte();
    void shippedFileHoldsTheDefaults();
    void reminderLineIsLine27_data();
    void reminderLineIsLine27();
    void tenLineFile();
    void shortFileAtFirstStartKeepsDefaults();
    void clampsToTheScreen_data();
    void clampsToTheScreen();
    void bioWeeksDefaults_data();
    void bioWeeksDefaults();
    void emptyHolidayColor_data();
    void emptyHolidayColor();
    void lineTwoSetsBothPanelElements();
    void textInInt16Fields();
    void quoteInTextSettingNeverShiftsFields();
    void readsUtf8Files_data();
    void readsUtf8Files();
    void writesUtf8WhenCp932CannotHoldIt();
    void missingFileRunsOnDefaults();
    void missingFileOnReloadKeepsSettings();
    void settingsFileIsFolder();
    void saveToMissingFolder_data();
    void saveToMissingFolder();
    void closeOnBrokenDiskKeepsEveryFile_data();
    void closeOnBrokenDiskKeepsEveryFile();
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
};

void TestSettingsFile::goldenFileRoundTripsByteForByte()
{
    CoreContext c;
    // The byte image the later save must reproduce exactly.
    const QByteArray golden = CoreFiles::cp932(joined(goldenLines()));
    QVERIFY(CoreFiles::writeBytes(c.file(u"TAMOtime.INI"_s), golden));
    // The schedule page holds quotes, a comma and line breaks inside one quoted field, and saving
    // must write it back unchanged.
    QVERIFY(c.put(u"schedule.dat"_s, u"\"1 初日\r\n15 \"中日\", 給料\r\n31 末\"\r\n"_s));
    QVERIFY(c.put(u"memo.dat"_s, u"\"買い物, 牛乳\"\r\n"_s));
    const QByteArray schedule = c.bytes(u"schedule.dat"_s);
    const QByteArray memo = c.bytes(u"memo.dat"_s);

    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    const Settings &s = c.ctx.settings.values();
    QCOMPARE(s.mainTop, Value(1000));
    QCOMPARE(s.mainLeft, Value(2000));
    QCOMPARE(s.titleBarText, u"今日も元気, 時計\r\n二行目"_s);
    // Quoted fields keep their text form: birthMonth stays the text "1", not the number 1.
    QCOMPARE(s.birthMonth, Value(u"1"_s));
    // An empty field gives an empty value rather than 0.
    QVERIFY(s.rowBackColor[2].isEmpty());
    QCOMPARE(s.itemFontSize[1], Value(12.5));
    QCOMPARE(s.bioLeft, Value(3000));
    QCOMPARE(s.bioTop, Value(-300));
    QCOMPARE(s.calLeft, Value(7800));
    QCOMPARE(s.calBackColor[1], Value(8421504));
    QCOMPARE(s.calBackColor[0], Value(12632256));
    QCOMPARE(s.calForeColor[7], Value(u"128"_s));
    QCOMPARE(int(s.calFontBold[7]), -1);
    QCOMPARE(s.holidayColor, u"8388608"_s);
    QCOMPARE(s.rowZone[2], QByteArray("Europe/Dublin"));
    QCOMPARE(s.chosenZones, (QList<QByteArray>{"Europe/Dublin", "Asia/Kolkata"}));
    QCOMPARE(s.remindersOn, 1);
    QCOMPARE(s.reminderMinutesBefore, 30);
    QCOMPARE(s.reminderMorningTime, 450);
    QCOMPARE(s.trayIconOn, 1);
    QCOMPARE(s.closeToTray, 1);

    // saveSettings receives the two memo page texts, here exactly as loaded.
    saveSettings(c.ctx, {c.ctx.memo.text(0), c.ctx.memo.text(1)});
    QCOMPARE(c.bytes(u"TAMOtime.INI"_s), golden);
    QCOMPARE(c.bytes(u"schedule.dat"_s), schedule);
    QCOMPARE(c.bytes(u"memo.dat"_s), memo);
    // No beep, since nothing failed.
    QCOMPARE(c.platform.beeps, 0);
}

void TestSettingsFile::shippedFileHoldsTheDefaults()
{
    CoreContext c;
    const QByteArray shipped = CoreFiles::readBytes(shippedIniPath());
    // Checks the shipped file itself before the comparisons below rely on it.
    QVERIFY2(shipped.count("\r\n") == 27, "the shipped file has 27 CR LF lines");
    QVERIFY(CoreFiles::writeBytes(c.file(u"TAMOtime.INI"_s), shipped));
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    Settings expected = defaultSettings();
    expected.appFolder = c.dir.path();
    // Comparing the texts first shows a readable difference on failure; operator== then checks
    // every field.
    QCOMPARE(settingsFileText(c.ctx.settings.values()), settingsFileText(expected));
    QVERIFY(c.ctx.settings.values() == expected);
    // Saving the defaults must produce the shipped file byte for byte.
    QCOMPARE(CoreFiles::cp932(settingsFileText(defaultSettings())), shipped);
}

void TestSettingsFile::reminderLineIsLine27_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected"); // on, minutes before, morning, icon, close hides
    // 540 minutes after midnight is 9:00, in the same form as 450 for 7:30.
    const QList<int> defaults{0, 15, 540, 0, 0};
    const QList<int> golden{1, 30, 450, 1, 1};
    const QStringList lines = goldenLines();
    QTest::newRow("an older copy's 24 lines") << joined(lines.mid(0, 24)) << defaults;
    QTest::newRow("the cities but no line 27") << joined(lines.mid(0, 26)) << defaults;
    QTest::newRow("line 27 cut short") << joined(lines.mid(0, 26)) + u"1,30"_s << defaults;
    // The last line is still read without its CR LF.
    QTest::newRow("the last line without its line end") << joined(lines).chopped(2) << golden;
    // Fields are not counted across lines: a count promising more cities than line 26 holds,
    // or a missing city line, must not shift line 27.
    QStringList moreCities = lines;
    moreCities[25] = u"5,\"Europe/Dublin\""_s;
    QTest::newRow("a city count too large") << joined(moreCities) << golden;
    QStringList noZones = lines;
    noZones.removeAt(24);
    QTest::newRow("one city line missing") << joined(noZones) << defaults;
    // A 28th line is ignored.
    QTest::newRow("a line after it") << joined(lines + QStringList{u"0,0,0,0,0"_s}) << golden;
    QString lf = joined(lines);
    lf.replace(u"\r\n"_s, u"\n"_s);
    // LF line ends are accepted as well.
    QTest::newRow("LF line ends") << lf << golden;
}

void TestSettingsFile::reminderLineIsLine27()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    CoreContext c;
    QVERIFY(CoreFiles::writeBytes(c.file(u"TAMOtime.INI"_s), CoreFiles::cp932(text)));
    loadSettings(c.ctx);
    // Complete as far as any older copy knows: no message, nothing kept aside.
    QCOMPARE(c.platform.messageTexts(), QStringList());
    // Lacking the last lines that older copies never wrote does not mark the file incomplete.
    QVERIFY(!c.ctx.settingsFileIncomplete);
    const Settings &s = c.ctx.settings.values();
    QCOMPARE(s.holidayColor, u"8388608"_s);
    const QList<int> read{s.remindersOn, s.reminderMinutesBefore, s.reminderMorningTime,
                          s.trayIconOn, s.closeToTray};
    QCOMPARE(read, expected);
}

void TestSettingsFile::tenLineFile()
{
    CoreContext c;
    QStringList lines = goldenLines().mid(0, 10);
    // A top of 9300 is past 0.8 of the 11520-twip screen height used in clampsToTheScreen, so it
    // reads back as 0 below.
    lines[0] = u"9300,2000,6300,5000"_s;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(lines)));
    QVERIFY(c.put(u"schedule.dat"_s, u"\"8 予定\"\r\n"_s));
    c.ctx.settings.set<&Settings::titleBarText>(u"before"_s);

    loadSettings(c.ctx);
    // Fourteen copies of the too-few-fields message, each a Question with Ok under the platform
    // caption.
    QCOMPARE(c.platform.messageTexts(), QStringList(14, tooShort));
    for (const FakePlatform::Message &m : c.platform.messages) {
        QCOMPARE(m.icon, MsgIcon::Question);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QCOMPARE(m.title, c.platform.caption);
    }
    const Settings &s = c.ctx.settings.values();
    QCOMPARE(s.itemFontName[4], Value(u"ＭＳ ゴシック"_s));
    QCOMPARE(s.titleBarText, u"before"_s);
    // The holiday colour's line was not read, yet it becomes "255", while titleBarText kept its
    // earlier value.
    QCOMPARE(s.holidayColor, u"255"_s);
    QCOMPARE(s.mainTop, Value(0));
    // bioWeeks was never read: its defaults apply.
    QCOMPARE(s.bioWeeks, Value(3));
    // The memo page loads even from a short settings file, and the today line is 0.
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(u"8 予定"_s));
    QCOMPARE(int(c.ctx.memoTodayLine), 0);
}

void TestSettingsFile::shortFileAtFirstStartKeepsDefaults()
{
    CoreContext c;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(goldenLines().mid(0, 10))));
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList(14, tooShort));
    const Settings defaults = defaultSettings();
    const Settings &s = c.ctx.settings.values();
    QCOMPARE(s.mainTop, Value(1000));
    QCOMPARE(s.iconScale, defaults.iconScale);
    QCOMPARE(s.calFontName, defaults.calFontName);
    QCOMPARE(s.calFontSize, defaults.calFontSize);
    QCOMPARE(s.bioWidth, defaults.bioWidth);
}

void TestSettingsFile::clampsToTheScreen_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("expected");
    // 1024 x 768 pixels at 15 twips a pixel: W = 15360, H = 11520.
    QTest::newRow("top below 0.8 H moves up") << u"9300,0,100,100"_s << u"0,0,100,100"_s;
    QTest::newRow("top at 0.8 H stays") << u"9216,0,100,100"_s << u"9216,0,100,100"_s;
    QTest::newRow("left beyond 0.8 W moves left") << u"0,12289,100,100"_s << u"0,0,100,100"_s;
    QTest::newRow("left at 0.8 W stays") << u"0,12288,100,100"_s << u"0,12288,100,100"_s;
    // A width above W becomes W / 4 = 3840 and a height above H becomes 0.8 H = 9216; exactly W by
    // H stays.
    QTest::newRow("too wide becomes a quarter") << u"0,0,16000,100"_s << u"0,0,3840,100"_s;
    QTest::newRow("too high becomes 0.8 H") << u"0,0,100,12000"_s << u"0,0,100,9216"_s;
    QTest::newRow("screen size stays") << u"0,0,15360,11520"_s << u"0,0,15360,11520"_s;
    // 1e400 overflows a double; the value saturates and is then clamped like any other height
    // above H.
    QTest::newRow("huge height saturates then clamps") << u"0,0,100,1e400"_s << u"0,0,100,9216"_s;
}

void TestSettingsFile::clampsToTheScreen()
{
    QFETCH(QString, line1);
    QFETCH(QString, expected);
    CoreContext c;
    QStringList lines = goldenLines();
    lines[0] = line1;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(lines)));
    loadSettings(c.ctx);
    // Only the first written line, the one holding these four values.
    QCOMPARE(settingsFileText(c.ctx.settings.values()).section(u"\r\n"_s, 0, 0), expected);
}

void TestSettingsFile::bioWeeksDefaults_data()
{
    QTest::addColumn<QString>("weeks");
    QTest::addColumn<QList<int>>("expected"); // width, height, weeks, left, top
    // A weeks value of 0, empty or text resets weeks to 3 and the size to 10000 by 5000, while
    // left and top keep 100 and 200. A value of 2 keeps its own 8000 by 4000.
    QTest::newRow("0 weeks") << u"0"_s << QList<int>{10000, 5000, 3, 100, 200};
    QTest::newRow("empty weeks") << QString() << QList<int>{10000, 5000, 3, 100, 200};
    QTest::newRow("text weeks count as 0") << u"\"x\""_s << QList<int>{10000, 5000, 3, 100, 200};
    QTest::newRow("2 weeks kept") << u"2"_s << QList<int>{8000, 4000, 2, 100, 200};
}

void TestSettingsFile::bioWeeksDefaults()
{
    QFETCH(QString, weeks);
    QFETCH(QList<int>, expected);
    CoreContext c;
    QStringList lines = goldenLines();
    lines[12] = u"\"1990\",\"1\",\"1\",8000,4000,"_s + weeks + u",100,200"_s;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(lines)));
    loadSettings(c.ctx);
    const Settings &s = c.ctx.settings.values();
    const QList<int> got{s.bioWidth.toInt(), s.bioHeight.toInt(), s.bioWeeks.toInt(),
                         s.bioLeft.toInt(), s.bioTop.toInt()};
    QCOMPARE(got, expected);
}

void TestSettingsFile::emptyHolidayColor_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("color");
    // Both forms of empty give "255", but a quoted "0" is kept, so zero does not count as empty.
    QTest::newRow("two quotes") << u"\"\""_s << u"255"_s;
    QTest::newRow("nothing") << QString() << u"255"_s;
    QTest::newRow("text 0 stays") << u"\"0\""_s << u"0"_s;
}

void TestSettingsFile::emptyHolidayColor()
{
    QFETCH(QString, field);
    QFETCH(QString, color);
    CoreContext c;
    QStringList lines = goldenLines();
    lines[23] = u"1,0,1,12632256,"_s + field;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(lines)));
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    QCOMPARE(c.ctx.settings.values().holidayColor, color);
}

void TestSettingsFile::lineTwoSetsBothPanelElements()
{
    CoreContext c;
    QStringList lines = goldenLines();
    lines[1] = u"1,0,2,1,1,0"_s;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(lines)));
    // Set to 1 first, so the test shows that loading writes 0 to both halves.
    c.ctx.settings.set<&Settings::memoShow>({Value(1), Value(1)});
    loadSettings(c.ctx);
    const Settings &s = c.ctx.settings.values();
    QCOMPARE(s.todaysWordShow[0], Value(1));
    QCOMPARE(s.todaysWordShow[1], Value(1));
    QCOMPARE(s.memoShow[0], Value(0));
    QCOMPARE(s.memoShow[1], Value(0));
    QCOMPARE(s.clockRows, Value(2));
    QCOMPARE(int(s.autoDst), 1);
    QCOMPARE(int(s.showSeconds), 1);
}

void TestSettingsFile::textInInt16Fields()
{
    CoreContext c;
    QStringList lines = goldenLines();
    lines[0] = u"1000,2000,6300,abc"_s;
    lines[14] = u"\"ＭＳ ゴシック\",12pt,\"-1\",x,255"_s;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(lines)));
    loadSettings(c.ctx);
    // No message: these fields are read, not rejected.
    QCOMPARE(c.platform.messageTexts(), QStringList());
    const Settings &s = c.ctx.settings.values();
    // abc reads as 0, 12pt as 12 from its leading digits, the quoted -1 as -1 and x as 0.
    QCOMPARE(int(s.mainHeight), 0);
    QCOMPARE(int(s.calFontSize[0]), 12);
    QCOMPARE(int(s.calFontBold[0]), -1);
    QCOMPARE(int(s.calFontItalic[0]), 0);
    QCOMPARE(s.calForeColor[0], Value(255));
    QCOMPARE(s.holidayColor, u"8388608"_s);
}

void TestSettingsFile::quoteInTextSettingNeverShiftsFields()
{
    CoreContext c;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(goldenLines())));
    loadSettings(c.ctx);
    const Settings &s = c.ctx.settings.values();
    // Four values hold ASCII quotes, one of them as a folder name in the memo file path; that
    // folder is made first so the page can be saved there.
    c.ctx.settings.set<&Settings::titleBarText>(u"say \"hi\", then go"_s);
    c.ctx.settings.set<&Settings::itemFontName>(0, Value(u"Font \"X\""_s));
    QVERIFY(QDir(c.dir.path()).mkdir(u"a\"b"_s));
    c.ctx.settings.set<&Settings::memoFilePath>(0, c.file(u"a\"b/page.dat"_s));
    c.ctx.settings.set<&Settings::calFontName>(3, u"\"quoted\""_s);
    // A copy of the values as they are about to be written.
    const Settings written = s;
    saveSettings(c.ctx, {u"x"_s, QString()});

    // The settings are reset to a blank Settings with only appFolder set, so everything compared
    // below comes from the file.
    c.ctx.settings.replace(Settings());
    c.ctx.settings.set<&Settings::appFolder>(c.dir.path());
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    // All other fields, including the quoted font name and the memo path, come back exactly as
    // written.
    Settings expected = written;
    // A quote that would end the field comes back as the full-width quote; the rest is whole.
    expected.titleBarText = u"say ＂hi＂, then go"_s;
    expected.calFontName[3] = u"＂quoted＂"_s;
    QCOMPARE(settingsFileText(c.ctx.settings.values()), settingsFileText(expected));
    // The front page is read back through the path whose folder name holds a quote.
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(u"x"_s));
}

void TestSettingsFile::readsUtf8Files_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("UTF-8 without BOM") << QByteArray();
    // A UTF-8 byte order mark before the text.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbf");
}

void TestSettingsFile::readsUtf8Files()
{
    QFETCH(QByteArray, prefix);
    CoreContext c;
    QVERIFY(
        CoreFiles::writeBytes(c.file(u"TAMOtime.INI"_s), prefix + joined(goldenLines()).toUtf8()));
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList());
    QCOMPARE(c.ctx.settings.values().mainTop, Value(1000));
    QCOMPARE(c.ctx.settings.values().itemFontName[0], Value(u"ＭＳ Ｐゴシック"_s));
    QCOMPARE(c.ctx.settings.values().titleBarText, u"今日も元気, 時計\r\n二行目"_s);
}

void TestSettingsFile::writesUtf8WhenCp932CannotHoldIt()
{
    CoreContext c;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(goldenLines())));
    loadSettings(c.ctx);
    // Characters outside cp932 force the UTF-8 form, which is marked by a byte order mark.
    c.ctx.settings.set<&Settings::titleBarText>(u"時計 ⏰ 𠮷"_s);
    saveSettings(c.ctx, {QString(), QString()});
    QVERIFY(c.bytes(u"TAMOtime.INI"_s).startsWith("\xef\xbb\xbf"));
    // Cleared before reloading, so the check below can only pass by reading the file.
    c.ctx.settings.set<&Settings::titleBarText>(QString());
    loadSettings(c.ctx);
    QCOMPARE(c.ctx.settings.values().titleBarText, u"時計 ⏰ 𠮷"_s);
    QCOMPARE(c.ctx.settings.values().itemFontName[0], Value(u"ＭＳ Ｐゴシック"_s));
}

void TestSettingsFile::missingFileRunsOnDefaults()
{
    CoreContext c;
    loadSettings(c.ctx);
    // A single Question message, and the settings become the defaults with this folder as
    // appFolder.
    QCOMPARE(c.platform.messageTexts(), QStringList{noIni});
    QCOMPARE(c.platform.messages[0].icon, MsgIcon::Question);
    Settings expected = defaultSettings();
    expected.appFolder = c.dir.path();
    QVERIFY(c.ctx.settings.values() == expected);
    // The memo pages still load (no files yet: empty pages, no message).
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(QString()));
    QVERIFY(!c.ctx.memo.unreadable(0));

    saveSettings(c.ctx, {u"1 初め"_s, QString()});
    // Saving after a missing file writes the shipped file byte for byte, and the front page quoted
    // in cp932 with CR LF.
    QCOMPARE(c.bytes(u"TAMOtime.INI"_s), CoreFiles::readBytes(shippedIniPath()));
    QCOMPARE(c.bytes(u"schedule.dat"_s), CoreFiles::cp932(u"\"1 初め\"\r\n"_s));
}

void TestSettingsFile::missingFileOnReloadKeepsSettings()
{
    CoreContext c;
    QVERIFY(c.put(u"TAMOtime.INI"_s, joined(goldenLines())));
    loadSettings(c.ctx);
    const Settings loaded = c.ctx.settings.values();
    QVERIFY(QFile::remove(c.file(u"TAMOtime.INI"_s)));
    loadSettings(c.ctx);
    QCOMPARE(c.platform.messageTexts(), QStringList{noIni});
    // Reloading without the file keeps the values already loaded rather than falling back to
    // defaults.
    QVERIFY(c.ctx.settings.values() == loaded);
}

void TestSettingsFile::settingsFileIsFolder()
{
    CoreContext c;
    QVERIFY(QDir(c.dir.path()).mkdir(u"TAMOtime.INI"_s));
    QVERIFY(c.put(u"schedule.dat"_s, u"\"keep me\"\r\n"_s));
    loadSettings(c.ctx);
    // A Stop message saying the file name is invalid, and no other message.
    QCOMPARE(c.platform.messageTexts(), QStringList{u"ファイル名が無効です"_s});
    QCOMPARE(c.platform.messages[0].icon, MsgIcon::Stop);
    // The memo pages have files of their own and still load.
    QVERIFY(!c.ctx.memo.unreadable(0));
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(u"keep me"_s));
    saveSettings(c.ctx, {c.ctx.memo.text(0), u"new back page"_s});
    // The settings file cannot be written over a folder: told with the file and the reason.
    QCOMPARE(c.platform.beeps, 1);
    QCOMPARE(c.platform.messages.size(), 2);
    QVERIFY(c.platform.messages[1].text.startsWith(u"ファイルに保存できませんでした"_s));
    QVERIFY(c.platform.messages[1].text.contains(c.file(u"TAMOtime.INI"_s)));
    QCOMPARE(c.platform.messages[1].buttons, MsgButtons::RetryCancel);
    // The folder stays in place, schedule.dat is unchanged and memo.dat holds the new back page.
    QVERIFY(QFileInfo(c.file(u"TAMOtime.INI"_s)).isDir());
    QCOMPARE(c.bytes(u"schedule.dat"_s), CoreFiles::cp932(u"\"keep me\"\r\n"_s));
    QCOMPARE(c.bytes(u"memo.dat"_s), QByteArray("\"new back page\"\r\n"));
}

void TestSettingsFile::saveToMissingFolder_data()
{
    QTest::addColumn<QList<MsgResult>>("answers");
    QTest::addColumn<int>("messages");
    // A single Cancel gives a single message and beep.
    QTest::newRow("cancel ends saving") << QList<MsgResult>{MsgResult::Cancel} << 1;
    // Every Retry the user presses runs the step again: five retries, then the Cancel.
    QTest::newRow("five retries, then cancel")
        << QList<MsgResult>{MsgResult::Retry, MsgResult::Retry, MsgResult::Retry,
                            MsgResult::Retry, MsgResult::Retry, MsgResult::Cancel}
        << 6;
}

void TestSettingsFile::saveToMissingFolder()
{
    QFETCH(QList<MsgResult>, answers);
    QFETCH(int, messages);
    CoreContext c;
    // appFolder points at a folder that does not exist.
    c.ctx.settings.replace(defaultSettings());
    c.ctx.settings.set<&Settings::appFolder>(c.file(u"gone"_s));
    // The platform returns these answers in order to the Retry/Cancel messages.
    queueAnswers(c.platform, answers);
    saveSettings(c.ctx, {u"a"_s, u"b"_s});
    // Each message is the missing-path text and comes with a beep, one per answer given.
    QCOMPARE(c.platform.messageTexts(), QStringList(messages, noPath));
    QCOMPARE(c.platform.messages[0].buttons, MsgButtons::RetryCancel);
    QCOMPARE(c.platform.messages[0].icon, MsgIcon::Stop);
    QCOMPARE(c.platform.beeps, messages);
    // Saving creates neither the missing folder nor any file in the test folder.
    QCOMPARE(QDir(c.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestSettingsFile::closeOnBrokenDiskKeepsEveryFile_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << false << u"ディスクの空き容量が足りません"_s;
    QTest::newRow("read-only disk") << true << u"このファイルは開けません"_s;
}

void TestSettingsFile::closeOnBrokenDiskKeepsEveryFile()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    SmallFileSystem disk;
    // Skipped where SmallFileSystem cannot mount its disk.
    if (!disk.mounted())
        QSKIP(SmallFileSystem::skipReason());
    FakePlatform platform;
    // Both platform.folder and appFolder point at the small disk.
    platform.folder = disk.path();
    AppContext ctx(platform);
    ctx.settings.set<&Settings::appFolder>(disk.path());
    const QStringList names{u"TAMOtime.INI"_s, u"memo.dat"_s, u"schedule.dat"_s};
    QList<QByteArray> before;
    for (const QString &name : names) {
        // The settings file gets the golden bytes and each memo page an old page.
        const QByteArray bytes = name == names[0] ? CoreFiles::cp932(joined(goldenLines()))
                                                  : QByteArray("\"old page\"\r\n");
        QVERIFY(CoreFiles::writeBytes(disk.file(name), bytes));
        before << bytes;
    }
    loadSettings(ctx);
    QCOMPARE(platform.messageTexts(), QStringList());
    // After a clean load, the disk is made read-only or filled up.
    QVERIFY(readOnly ? disk.setReadOnly(true) : disk.fill());

    // Larger texts than the old ones, so no write could fit in what the old files hold.
    ctx.settings.set<&Settings::titleBarText>(QString(3000, u'題'));
    saveSettings(ctx, {QString(5000, u'表'), QString(5000, u'裏')});

    // Each file is told once, with its name and the reason, Retry and Cancel (Cancel pressed).
    QCOMPARE(platform.beeps, 3);
    QCOMPARE(platform.messages.size(), 3);
    // The messages come for the settings file first, then schedule.dat, then memo.dat.
    const QStringList order{u"TAMOtime.INI"_s, u"schedule.dat"_s, u"memo.dat"_s};
    for (int i = 0; i < 3; ++i) {
        const QString &text = platform.messages[i].text;
        QVERIFY2(text.startsWith(u"ファイルに保存できませんでした"_s) &&
                     text.contains(disk.file(order[i])) && text.contains(reason),
                 qPrintable(text));
        QCOMPARE(platform.messages[i].buttons, MsgButtons::RetryCancel);
    }
    // Every old file survives byte for byte, and no half-written file is left behind.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(CoreFiles::readBytes(disk.file(names[i])), before[i]);
    QStringList sorted = names;
    sorted.sort();
    // Only the three original files remain on the disk.
    QCOMPARE(disk.names(), sorted);
    if (readOnly)
        QVERIFY(disk.setReadOnly(false));
}

void TestSettingsFile::unreadableFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // a sparse file of this size when not 0
    // The rows are a NUL byte, bytes that are not valid text, a ten-line file, and a file one byte
    // over Limits::settingsFile.maxBytes; each must be kept aside.
    QTest::newRow("a NUL byte") << QByteArray("1,2,3,4\r\n\0\0\r\n", 13) << qint64(0);
    QTest::newRow("garbage") << QByteArray("\xff\xfe\x81\x00\x9f\xe0,,,\r\n", 11) << qint64(0);
    QTest::newRow("ten lines only")
        << CoreFiles::cp932(joined(goldenLines().mid(0, 10))) << qint64(0);
    // Only this row has a size; the file is resized to it, which leaves a sparse file.
    QTest::newRow("too large") << QByteArray("1,2,3,4\r\n") << Limits::settingsFile.maxBytes + 1;
}

void TestSettingsFile::unreadableFileIsKeptAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    CoreContext c;
    const QString ini = c.file(u"TAMOtime.INI"_s);
    QVERIFY(CoreFiles::writeBytes(ini, bytes));
    if (size)
        QVERIFY(QFile::resize(ini, size));
    QVERIFY(c.put(u"schedule.dat"_s, u"\"表\"\r\n"_s));
    QVERIFY(c.put(u"memo.dat"_s, u"\"裏\"\r\n"_s));
    // The bytes to look for in the copy kept aside; not read for the large file, which is compared
    // by size instead.
    const QByteArray original = size ? QByteArray() : CoreFiles::readBytes(ini);
    // An earlier copy is there already: it is kept too.
    QVERIFY(CoreFiles::writeBytes(ini + u".bak"_s, "earlier copy"));

    loadSettings(c.ctx);
    // The flag is set for every row.
    QVERIFY(c.ctx.settingsFileIncomplete);
    // The memo pages load whatever became of the settings file.
    QCOMPARE(Value(c.ctx.memo.text(0)), Value(u"表"_s));
    QCOMPARE(Value(c.ctx.memo.text(1)), Value(u"裏"_s));

    saveSettings(c.ctx, {u"表"_s, u"裏"_s});
    // The existing .bak is not overwritten; the unreadable file goes to .bak2.
    QCOMPARE(CoreFiles::readBytes(ini + u".bak"_s), QByteArray("earlier copy"));
    if (size)
        QCOMPARE(QFileInfo(ini + u".bak2"_s).size(), size);
    else
        QCOMPARE(CoreFiles::readBytes(ini + u".bak2"_s), original);
    // The new file is written whole with 27 CR LF line ends, and the flag is cleared.
    QCOMPARE(CoreFiles::readBytes(ini).count("\r\n"), 27);
    QVERIFY(!c.ctx.settingsFileIncomplete);
    // A file written whole is not kept aside again.
    saveSettings(c.ctx, {u"表"_s, u"裏"_s});
    QVERIFY(!QFile::exists(ini + u".bak3"_s));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
