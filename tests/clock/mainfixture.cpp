/*
 * Sets up each test of the main window: a fresh temporary folder holding a words file and a
 * holidays file, a scripted platform whose clock stands at a fixed moment, and a context and fake
 * companions built on that platform. A test takes baseSettings, writes the settings and memo files
 * through writeDataFiles (or start, which also starts the window up), then drives the
 * once-a-second tick by hand through wakeUp and nextSecond instead of waiting for a timer. cleanup
 * tears everything down in the reverse order of creation.
 */
#include "mainfixture.h"

#include "fileio.h"
#include "memofile.h"
#include "settingsfile.h"
#include "storedfont.h"

#include <QTest>

using namespace Qt::StringLiterals;

const QString scheduleText = u"10月の予定\r\n1 月初め\r\n8 会議\r\n9 歯医者\r\n15 旅行\r\n"_s;
const QString memoText = u"買い物: 牛乳, パン\r\n電話する"_s;

namespace {

QString kakugenText()
{
    QString text;
    // One line per day of a leap year, 366 in all, so any day number the program picks has a word;
    // day n's line ends with n.
    for (int day = 1; day <= 366; ++day)
        text += u"言葉%1\r\n"_s.arg(day);
    return text;
}

} // namespace

QString shown(const QString &crlf)
{
    QString s = crlf;
    // replace works on the local copy, so the caller's string is left as it was.
    return s.replace(u"\r\n"_s, u"\n"_s);
}

QString pageInFile(const QString &path)
{
    QString text;
    // A true result from readMemoFile is treated as failure and gives the marker text; false
    // returns the page text it read.
    return readMemoFile(path, text) ? u"<unreadable>"_s : text;
}

void MainFixture::initTestCase()
{
    installJapaneseFontSubstitutes(); // as the program does at start
}

void MainFixture::init()
{
    // A new folder for each test, so files written by one test never reach the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_platform = std::make_unique<FakePlatform>();
    m_platform->folder = m_dir->path();
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(13, 5, 9));
    m_ctx = std::make_unique<AppContext>(*m_platform);
    m_companions = std::make_unique<FakeCompanions>();
    writeFile(u"kakugen.txt"_s, kakugenText());
    // The holidays file lists the same day the platform clock stands at, so today is a holiday
    // unless a test rewrites this file.
    writeFile(u"holiday.txt"_s, u"2001/10/8\r\n"_s);
}

void MainFixture::cleanup()
{
    // Reverse order of creation: the window is built on the context and companions, and the
    // context on the platform, so each goes before what it was built on; the folder goes last and
    // takes its files with it.
    m_main.reset();
    m_companions.reset();
    m_ctx.reset();
    m_platform.reset();
    m_dir.reset();
}

Settings MainFixture::baseSettings() const
{
    Settings s = defaultSettings();
    s.mainTop = 1500;
    s.mainLeft = 3000;
    s.mainWidth = 6000;
    s.mainHeight = 5000;
    s.todaysWordShow = {1, 1};
    s.memoShow = {1, 1};
    s.clockRows = 2;
    s.autoDst = 1;
    s.showSeconds = 1;
    s.mainOnTop = 0;
    s.rowCity = {0, 3, 5};
    s.rowFormat = {0, 0, 1};
    s.rowBackColor = {16777215, 16777215, 16777215};
    s.rowManualDst = {0, 0, 0};
    for (size_t k = 0; k < 5; ++k) {
        s.itemFontName[k] = u"ＭＳ Ｐゴシック"_s;
        s.itemFontSize[k] = k < 3 ? 20.25 : 9.75;
        s.itemFontBold[k] = 0;
        s.itemFontItalic[k] = 0;
        s.itemForeColor[k] = 0;
    }
    s.titleBarText = u"テスト"_s;
    s.iconScale = 1;
    s.memoFilePath = {m_dir->filePath(u"schedule.dat"_s), m_dir->filePath(u"memo.dat"_s)};
    s.calAutoOpen = 0;
    s.bioAutoOpen = 0;
    s.holidayColor = u"255"_s;
    return s;
}

void MainFixture::writeFile(const QString &name, const QString &text)
{
    QVERIFY(!writeFileText(m_dir->filePath(name), text).has_value());
}

TimeMain *MainFixture::start(const Settings &s, const QString &front, const QString &back)
{
    writeDataFiles(s, front, back);
    return startUpOnFiles();
}

void MainFixture::writeDataFiles(const Settings &s, const QString &front, const QString &back)
{
    // A separate context writes the files, so the fixture's own context is still untouched when
    // startUpOnFiles reads them.
    AppContext writer(*m_platform);
    Settings stored = s;
    // appFolder is pinned to the temporary folder so that saveSettings writes its files there.
    stored.appFolder = m_dir->path();
    writer.settings.replace(stored);
    saveSettings(writer, {front, back});
}

TimeMain *MainFixture::startUpOnFiles()
{
    m_main = std::make_unique<TimeMain>(*m_ctx, *m_companions);
    m_main->startUp();
    return m_main.get();
}

Settings MainFixture::reloadedSettings()
{
    AppContext reader(*m_platform);
    // Only the folder is set before loading, so the returned values are what the file on disk
    // holds.
    reader.settings.set<&Settings::appFolder>(m_dir->path());
    loadSettings(reader);
    return reader.settings.values();
}

SecondTick *MainFixture::secondTick(const TimeMain *w)
{
    return w->findChild<SecondTick *>();
}

void MainFixture::wakeUp(const TimeMain *w)
{
    secondTick(w)->fire();
}

void MainFixture::nextSecond(const TimeMain *w)
{
    // The tick reads the time from the platform, so the clock must move before the tick fires for
    // the tick to see the new second.
    m_platform->clock = m_platform->clock.addSecs(1);
    wakeUp(w);
}

void MainFixture::saveChangedMemoPages(const TimeMain *w)
{
    w->findChild<MemoPad *>()->saveChanged();
}
