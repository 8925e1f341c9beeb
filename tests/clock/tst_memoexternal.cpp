// The memo pages while another program (a sync tool, an editor) writes their files.
#include "controls.h"
#include "mainfixture.h"

#include "corefiles.h"
#include "memobook.h"
#include "memopad.h"
#include "memopagetext.h"
#include "textcodec.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How the other program puts its version (its standard input) there.
const QString renamesOver = u"cat > \"$1.part\" && mv \"$1.part\" \"$1\""_s;
const QString writesInPlace = u"cat > \"$1\""_s;
const QString deletes = u"rm \"$1\""_s;

/** Runs the other program, a real second process, to its end. */
bool otherProgram(const QString &script, const QByteArray &bytes, const QString &path)
{
    QProcess sh;
    sh.start(u"sh"_s, {u"-c"_s, script, u"sh"_s, path});
    sh.write(bytes);
    sh.closeWriteChannel();
    return sh.waitForFinished(10000) && sh.exitStatus() == QProcess::NormalExit &&
           sh.exitCode() == 0;
}

QByteArray pageFile(const QString &text)
{
    return TextCodec::encode(memoPageFileText(text));
}

} // namespace

class TestMemoExternal final : public QObject, protected MainFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { MainFixture::initTestCase(); }
    void init() { MainFixture::init(); }
    void cleanup() { MainFixture::cleanup(); }

    void untouchedPageShowsTheOtherVersion_data();
    void untouchedPageShowsTheOtherVersion();
    void typingAndTheOtherVersionAreBothKept_data();
    void typingAndTheOtherVersionAreBothKept();
    void deletedFileIsMadeAgainQuietly();
    void readersLineStaysInView_data();
    void readersLineStaysInView();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    QStringList conflictCopies() const
    {
        return QDir(m_dir->path()).entryList({u"*.conflict-*"_s}, QDir::Files);
    }
};

void TestMemoExternal::untouchedPageShowsTheOtherVersion_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("page");
    QTest::newRow("renamed over the front page") << renamesOver << 0;
    QTest::newRow("written in place, front page") << writesInPlace << 0;
    QTest::newRow("renamed over the back page (not shown)") << renamesOver << 1;
    QTest::newRow("written in place, back page (not shown)") << writesInPlace << 1;
}

void TestMemoExternal::untouchedPageShowsTheOtherVersion()
{
    QFETCH(QString, script);
    QFETCH(int, page);
    TimeMain *w = start(baseSettings());
    const QString path = file(page == 0 ? u"schedule.dat"_s : u"memo.dat"_s);
    const QString theirs = u"8 同期された予定\r\n9 もう一行"_s;

    QVERIFY(otherProgram(script, pageFile(theirs), path));
    QTRY_COMPARE_WITH_TIMEOUT(w->memoBoxText(page), theirs, 2000);
    // The back page shows it once it is turned to (it is laid out only then).
    w->showMemoPage(page);
    QCOMPARE(shown(w->memoBoxText(page)), control<QPlainTextEdit>(w, "Text3", page)->toPlainText());
    w->showMemoPage(0);
    // Nothing was written back, nobody was told, and it happens again after a rename.
    saveChangedMemoPages(w);
    QCOMPARE(CoreFiles::readBytes(path), pageFile(theirs));
    const QString again = u"三度目"_s;
    QVERIFY(otherProgram(script, pageFile(again), path));
    QTRY_COMPARE_WITH_TIMEOUT(w->memoBoxText(page), again, 2000);
    QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->messageTexts().join(u'|')));
    QVERIFY(m_platform->notices.isEmpty());
    QVERIFY(conflictCopies().isEmpty());
    // The close leaves the other program's version alone.
    w->close();
    QCOMPARE(CoreFiles::readBytes(path), pageFile(again));
}

void TestMemoExternal::typingAndTheOtherVersionAreBothKept_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("byAutosave");
    QTest::newRow("renamed over, saved by the page turn") << renamesOver << false;
    QTest::newRow("written in place, saved by the page turn") << writesInPlace << false;
    QTest::newRow("renamed over, saved by the autosave") << renamesOver << true;
    QTest::newRow("written in place, saved by the autosave") << writesInPlace << true;
}

void TestMemoExternal::typingAndTheOtherVersionAreBothKept()
{
    QFETCH(QString, script);
    QFETCH(bool, byAutosave);
    TimeMain *w = start(baseSettings());
    control<QTimer>(w, "autosave")->setInterval(60000);
    auto *front = control<QPlainTextEdit>(w, "Text3", 0);
    QTest::keyClicks(front, u"typed "_s);
    const QByteArray theirs = pageFile(u"8 別の端末で書いた予定"_s);
    QVERIFY(otherProgram(script, theirs, file(u"schedule.dat"_s)));
    // Long enough for the change to be seen: the typing stays on the page.
    QTest::qWait(MemoBook::recheckDelayMs + 500);
    QCOMPARE(w->memoBoxText(0), u"typed "_s + scheduleText);

    const QString mine = u"typed "_s + scheduleText;
    if (byAutosave) {
        control<QTimer>(w, "autosave")->setInterval(50); // the running count restarts with it
        QTRY_COMPARE_WITH_TIMEOUT(pageInFile(file(u"schedule.dat"_s)), mine, 2000);
    } else {
        QTest::mousePress(front->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    }
    QCOMPARE(pageInFile(file(u"schedule.dat"_s)), mine);
    const QString copy = u"schedule.dat.conflict-20011008-1305"_s;
    QCOMPARE(conflictCopies(), QStringList{copy});
    QCOMPARE(CoreFiles::readBytes(file(copy)), theirs);
    // Told once, without a box that waits, where the other version is.
    QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->messageTexts().join(u'|')));
    QCOMPARE(m_platform->notices.size(), 1);
    QVERIFY2(m_platform->notices.first().text.contains(file(copy)),
             qPrintable(m_platform->notices.first().text));

    // Later saves are ordinary ones: no second copy, nothing told again.
    if (!byAutosave)
        QTest::mousePress(control<QPlainTextEdit>(w, "Text3", 1)->viewport(), Qt::LeftButton,
                          Qt::ShiftModifier, QPoint(5, 5));
    QTest::keyClicks(front, u"more "_s);
    w->close();
    QCOMPARE(pageInFile(file(u"schedule.dat"_s)), u"typed more "_s + scheduleText);
    QCOMPARE(conflictCopies(), QStringList{copy});
    QCOMPARE(m_platform->notices.size(), 1);
}

void TestMemoExternal::deletedFileIsMadeAgainQuietly()
{
    TimeMain *w = start(baseSettings());
    control<QTimer>(w, "autosave")->setInterval(60000);
    QVERIFY(otherProgram(deletes, {}, file(u"memo.dat"_s)));
    QTest::qWait(MemoBook::recheckDelayMs + 500);
    // The page keeps its text while its file is gone.
    QCOMPARE(w->memoBoxText(1), memoText);
    saveChangedMemoPages(w);
    QCOMPARE(pageInFile(file(u"memo.dat"_s)), memoText);
    QVERIFY(otherProgram(deletes, {}, file(u"schedule.dat"_s)));
    QTest::qWait(MemoBook::recheckDelayMs + 500);
    QTest::keyClicks(control<QPlainTextEdit>(w, "Text3", 0), u"typed "_s);
    w->close();
    QCOMPARE(pageInFile(file(u"schedule.dat"_s)), u"typed "_s + scheduleText);
    QVERIFY2(m_platform->messages.isEmpty(), qPrintable(m_platform->messageTexts().join(u'|')));
    QVERIFY(m_platform->notices.isEmpty());
    QVERIFY(conflictCopies().isEmpty());
}

void TestMemoExternal::readersLineStaysInView_data()
{
    QTest::addColumn<int>("added");    // lines the other program puts above the reader's line
    QTest::addColumn<bool>("kept");    // whether the reader's line is still in the file
    QTest::addColumn<int>("expected"); // the first line shown afterwards
    QTest::newRow("three lines added above") << 3 << true << 43;
    QTest::newRow("nothing above changed") << 0 << true << 40;
    QTest::newRow("the reader's line deleted: the same place") << 0 << false << 40;
}

void TestMemoExternal::readersLineStaysInView()
{
    QFETCH(int, added);
    QFETCH(bool, kept);
    QFETCH(int, expected);
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << u"行 %1"_s.arg(i);
    TimeMain *w = start(baseSettings(), lines.join(u"\r\n"_s));
    QCoreApplication::processEvents();
    QScrollBar *bar = control<QPlainTextEdit>(w, "Text3", 0)->verticalScrollBar();
    bar->setValue(40);
    QStringList theirs = lines;
    for (int i = 0; i < added; ++i)
        theirs.prepend(u"新しい行 %1"_s.arg(i));
    if (!kept)
        theirs[40] = u"書き換えた行"_s;
    theirs.last() = u"最後の行"_s; // so the text differs in every row
    QVERIFY(otherProgram(renamesOver, pageFile(theirs.join(u"\r\n"_s)), file(u"schedule.dat"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(w->memoBoxText(0), theirs.join(u"\r\n"_s), 2000);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), expected);
}

QTEST_MAIN(TestMemoExternal)
#include "tst_memoexternal.moc"
