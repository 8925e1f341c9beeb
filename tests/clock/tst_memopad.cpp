// The memo pad on real files: when typing is saved, what a failed save or load does.
#include "controls.h"
#include "mainfixture.h"

#include "corefiles.h"
#include "fileio.h"
#include "memopad.h"
#include "memopagetext.h"
#include "smallfs.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestMemoPad final : public QObject, protected MainFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup() { MainFixture::cleanup(); }

    void steadyTypingIsSaved();
    void pageTurnAndMinimiseSave();
    void backPageIsLaidOutWhenTurnedTo();
    void onlyChangedPagesAreWritten();
    void untouchedPageGoesToANewlyNamedFile();
    void autosaveOnFullDiskToldOnce();
    void unreadablePageTakesNoTyping_data();
    void unreadablePageTakesNoTyping();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
};

void TestMemoPad::steadyTypingIsSaved()
{
    TimeMain *w = start(baseSettings());
    control<QTimer>(w, "autosave")->setInterval(300);
    // A key every 100 ms never pauses as long as the delay; the file follows all the same.
    QString typed;
    bool savedWhileTyping = false;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"a"_s);
        typed += u'a';
        QTest::qWait(100);
        if (i >= 6 && pageInFile(file(u"schedule.dat"_s)).startsWith(u"aaa"_s))
            savedWhileTyping = true;
    }
    QVERIFY2(savedWhileTyping, "typing reached the file while the user kept typing");
    QTRY_COMPARE_WITH_TIMEOUT(pageInFile(file(u"schedule.dat"_s)), typed + scheduleText, 2000);
}

void TestMemoPad::pageTurnAndMinimiseSave()
{
    TimeMain *w = start(baseSettings());
    control<QTimer>(w, "autosave")->setInterval(60000); // only the events below save
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"front "_s);
    QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 0)->viewport(), Qt::LeftButton,
                      Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(pageInFile(file(u"schedule.dat"_s)), u"front "_s + scheduleText);
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 1), u"back "_s);
    w->showMinimized();
    QTRY_COMPARE(pageInFile(file(u"memo.dat"_s)), u"back "_s + memoText);
}

void TestMemoPad::backPageIsLaidOutWhenTurnedTo()
{
    TimeMain *w = start(baseSettings());
    auto *back = control<QPlainTextEdit>(w, "Text3", 1);
    QVERIFY(!back->isVisible());
    // A page nobody sees is not laid out, yet it is the file's text that is kept and saved.
    QVERIFY(back->document()->isEmpty());
    QCOMPARE(w->memoBoxText(1), memoText);
    QVERIFY(w->setMemoBoxText(1, u"given\r\nline"_s));
    QVERIFY(back->document()->isEmpty());
    QCOMPARE(w->memoBoxText(1), u"given\r\nline"_s);

    w->showMemoPage(1);
    QVERIFY(back->isVisible());
    QCOMPARE(back->toPlainText(), u"given\nline"_s);
    QTest::keyClicks(back, u"typed "_s);
    QCOMPARE(w->memoBoxText(1), u"typed given\r\nline"_s);
    // Turned away and back: the page keeps what was typed.
    w->showMemoPage(0);
    w->showMemoPage(1);
    QCOMPARE(back->toPlainText(), u"typed given\nline"_s);
    w->close();
    QCOMPARE(pageInFile(file(u"memo.dat"_s)), u"typed given\r\nline"_s);
}

void TestMemoPad::onlyChangedPagesAreWritten()
{
    TimeMain *w = start(baseSettings());
    // Another program changed the back page's file: an untouched page is not written over it.
    writeFile(u"memo.dat"_s, u"\"外から\"\r\n"_s);
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"typed "_s);
    saveChangedMemoPages(w);
    QCOMPARE(pageInFile(file(u"schedule.dat"_s)), u"typed "_s + scheduleText);
    QCOMPARE(pageInFile(file(u"memo.dat"_s)), u"外から"_s);
    // Nor at close, byte for byte, while the typed page is written.
    const QByteArray outside = CoreFiles::readBytes(file(u"memo.dat"_s));
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"more "_s);
    w->close();
    QCOMPARE(pageInFile(file(u"schedule.dat"_s)), u"typed more "_s + scheduleText);
    QCOMPARE(CoreFiles::readBytes(file(u"memo.dat"_s)), outside);
}

void TestMemoPad::untouchedPageGoesToANewlyNamedFile()
{
    TimeMain *w = start(baseSettings());
    // The settings window names another file for the back page: the close fills it.
    ctx().settings.set<&Settings::memoFilePath>(1, file(u"other.dat"_s));
    w->close();
    QCOMPARE(pageInFile(file(u"other.dat"_s)), memoText);
    QCOMPARE(pageInFile(file(u"memo.dat"_s)), memoText);
}

void TestMemoPad::autosaveOnFullDiskToldOnce()
{
    SmallFileSystem disk;
    if (!disk.mounted())
        QSKIP(SmallFileSystem::skipReason());
    Settings s = baseSettings();
    s.memoFilePath = {disk.file(u"schedule.dat"_s), disk.file(u"memo.dat"_s)};
    TimeMain *w = start(s);
    const QByteArray before = CoreFiles::readBytes(disk.file(u"schedule.dat"_s));
    QVERIFY(disk.fill());
    control<QTimer>(w, "autosave")->setInterval(50);

    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), QString(500, u'x'));
    QTRY_COMPARE(m_platform->messages.size(), 1);
    const FakePlatform::Message told = m_platform->messages.first();
    QVERIFY2(told.text.contains(disk.file(u"schedule.dat"_s)) &&
                 told.text.contains(u"ディスクの空き容量が足りません"_s),
             qPrintable(told.text));
    QCOMPARE(told.buttons, MsgButtons::RetryCancel);
    // More typing tries again, quietly: the user already knows.
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"yy"_s);
    QTest::qWait(300);
    QCOMPARE(m_platform->messages.size(), 1);
    QCOMPARE(CoreFiles::readBytes(disk.file(u"schedule.dat"_s)), before);
    QCOMPARE(disk.names(), QStringList({u"memo.dat"_s, u"schedule.dat"_s}));

    // Room again: the next change is saved, and the text was kept all along.
    QVERIFY(disk.drain());
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"z"_s);
    QTRY_COMPARE(pageInFile(disk.file(u"schedule.dat"_s)),
                 QString(500, u'x') + u"yyz"_s + scheduleText);
}

void TestMemoPad::unreadablePageTakesNoTyping_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("damage");
    for (int page = 0; page < 2; ++page) {
        const QByteArray side = page == 0 ? "front: " : "back: ";
        QTest::newRow(side + "a folder") << page << u"folder"_s;
        QTest::newRow(side + "a NUL byte") << page << u"nul"_s;
        QTest::newRow(side + "folder missing, No") << page << u"nofolder"_s;
    }
    QTest::newRow("settings file a folder") << -1 << u"ini folder"_s;
    QTest::newRow("settings file with a NUL byte") << -1 << u"ini nul"_s;
}

void TestMemoPad::unreadablePageTakesNoTyping()
{
    QFETCH(int, page);
    QFETCH(QString, damage);
    Settings s = baseSettings();
    if (damage == u"nofolder")
        s.memoFilePath[size_t(page)] = file(u"gone/page.dat"_s);
    writeDataFiles(s);
    const std::array<QString, 2> names{u"schedule.dat"_s, u"memo.dat"_s};
    if (damage == u"nofolder") {
        // Writing the files stopped at the missing folder: both are put here.
        writeFile(names[size_t(page)], u"\"default file\"\r\n"_s);
        writeFile(names[size_t(1 - page)], memoPageFileText(page == 0 ? memoText : scheduleText));
    }
    if (damage == u"folder") {
        QVERIFY(QFile::remove(file(names[size_t(page)])));
        QVERIFY(QDir(m_dir->path()).mkdir(names[size_t(page)]));
    } else if (damage == u"nul") {
        QVERIFY(CoreFiles::writeBytes(file(names[size_t(page)]), QByteArray("\"a\0b\"\r\n", 7)));
    } else if (damage == u"ini folder") {
        QVERIFY(QFile::remove(file(u"TAMOtime.INI"_s)));
        QVERIFY(QDir(m_dir->path()).mkdir(u"TAMOtime.INI"_s));
    } else if (damage == u"ini nul") {
        QVERIFY(CoreFiles::writeBytes(file(u"TAMOtime.INI"_s), QByteArray("1,2\0,3\r\n", 9)));
    }
    std::array<QByteArray, 2> before;
    for (size_t k = 0; k < 2; ++k)
        before[k] = CoreFiles::readBytes(file(names[k]));
    m_platform->answers.enqueue(MsgResult::No); // the question about a missing folder

    TimeMain *w = startUpOnFiles();
    control<QTimer>(w, "autosave")->setInterval(20);
    QVERIFY(!m_platform->messages.isEmpty());
    if (page >= 0) {
        QPlainTextEdit *box = control<QPlainTextEdit>(w, "Text3", page);
        QVERIFY(box->isReadOnly());
        // The back page shows its notice once it is turned to.
        w->showMemoPage(page);
        QVERIFY2(box->toPlainText().contains(u"読み込めませんでした"_s),
                 qPrintable(box->toPlainText()));
        w->showMemoPage(0);
        QVERIFY(!control<MemoPad>(w)->isReadable(page));
        QVERIFY(control<MemoPad>(w)->isReadable(1 - page));
    }
    // The healthy pages were read all the same.
    for (int k = 0; k < 2; ++k) {
        if (k != page)
            QCOMPARE(w->memoBoxText(k), k == 0 ? scheduleText : memoText);
    }

    // Typing on both pages and closing: only healthy files change.
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"typed "_s);
    w->setMemoBoxText(1, u"given"_s);
    QTest::qWait(100);
    w->close();
    const std::array<QString, 2> typed{u"typed "_s + scheduleText, u"given"_s};
    for (size_t k = 0; k < 2; ++k) {
        if (int(k) != page)
            QCOMPARE(pageInFile(file(names[k])), typed[k]);
        else if (damage == u"folder")
            QVERIFY(QFileInfo(file(names[k])).isDir());
        else
            QCOMPARE(CoreFiles::readBytes(file(names[k])), before[k]);
    }
}

QTEST_MAIN(TestMemoPad)
#include "tst_memopad.moc"
