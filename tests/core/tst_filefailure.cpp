/*
 * Tests how file failures are sorted into Failure numbers and what happens after them. checkPath,
 * failureFromSystemError and the read and write helpers turn real paths and system error codes
 * into FileFailure values. FileOperation then runs a step again and again: it looks up each
 * failure in a FailureTable and answers it through the FakePlatform's messages, beeps and queued
 * answers. The result is Done, Next, Stop or Custom. ScriptedStep supplies the failures in a set
 * order, so each test can count both the step's calls and the messages it caused.
 */
#include "corecontext.h"
#include "filefailure.h"
#include "fileio.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using CoreFiles::join;

// FailureRule must be a registered metatype so that unaskedRetriesStopAtTheThirdFailure_data can
// hold rules in a QTest column.
Q_DECLARE_METATYPE(FailureRule)

namespace {

// A step that fails with the given numbers in turn and then succeeds.
struct ScriptedStep
{
    // Each call consumes one number from the front, so the list sets the order in which the
    // failures occur.
    QList<int> failures;
    // Counts every call, failed or not, so tests can check how often FileOperation ran the step.
    int calls = 0;
    // Returns nullopt once the list is empty, which FileOperation sees as success; every failure
    // carries the same description text, which otherFailureShowsNumberAndDescription expects to
    // see in the message.
    std::optional<FileFailure> operator()()
    {
        ++calls;
        if (failures.isEmpty())
            return std::nullopt;
        return FileFailure{failures.takeFirst(), u"Bad file descriptor"_s};
    }
};

// A rule for deviceNotReady that asks Retry or Cancel with an exclamation icon; the retry, decline
// and success tests all share it.
FailureRule notReady()
{
    return FailureRule::retryOrCancel({Failure::deviceNotReady}, u"not ready"_s,
                                      MsgIcon::Exclamation);
}

} // namespace

class TestFileFailure final : public QObject
{
    Q_OBJECT
private slots:
    void classifiesRealPaths_data();
    void classifiesRealPaths();
    void classifiesSystemErrors_data();
    void classifiesSystemErrors();
    void otherFailureShowsNumberAndDescription();
    void retryPressedAlwaysRetries();
    void unaskedRetriesStopAtTheThirdFailure_data();
    void unaskedRetriesStopAtTheThirdFailure();
    void retryThenSuccess();
    void declineStops();
    void namedRuleWinsOverAnyOther();
    void silentRuleAndBeep();
    void customIsLeftToTheCaller();
    void readsAndWritesPlainFiles();
    void failedWriteLeavesOldFileIntact();
};

// A name starting with '!' is an absolute path, and 0 in the number column means no failure is
// expected. The 300-character name is longer than a single name on common Linux file systems may
// be, so it must be classed as a bad file name.
void TestFileFailure::classifiesRealPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("forWriting");
    QTest::addColumn<int>("number");
    const QString tooLong = QString(300, u'a');
    QTest::newRow("missing file, reading") << u"missing.txt"_s << false << Failure::fileNotFound;
    // A missing file is fine for writing, because the write creates it; only a missing folder
    // stops it.
    QTest::newRow("missing file, writing is fine") << u"missing.txt"_s << true << 0;
    QTest::newRow("folder missing, reading")
        << u"nofolder/x.txt"_s << false << Failure::folderNotFound;
    QTest::newRow("folder missing, writing")
        << u"nofolder/x.txt"_s << true << Failure::folderNotFound;
    QTest::newRow("a file in place of the folder")
        << u"file.txt/x.txt"_s << false << Failure::folderNotFound;
    QTest::newRow("a folder in place of the file, reading")
        << u"folder"_s << false << Failure::accessRefused;
    QTest::newRow("a folder in place of the file, writing")
        << u"folder"_s << true << Failure::accessRefused;
    QTest::newRow("a pipe in place of the file") << u"pipe"_s << false << Failure::accessRefused;
    QTest::newRow("too long a name, reading") << tooLong << false << Failure::badFileName;
    QTest::newRow("too long a name, writing") << tooLong << true << Failure::badFileName;
    QTest::newRow("existing file") << u"file.txt"_s << false << 0;
    QTest::newRow("relative name, reading") << u"!relative.txt"_s << false << Failure::badFileName;
    QTest::newRow("name from another system, writing")
        << u"!C:\\TAMO\\memo.dat"_s << true << Failure::badFileName;
}

void TestFileFailure::classifiesRealPaths()
{
    QFETCH(QString, name);
    QFETCH(bool, forWriting);
    QFETCH(int, number);
    // Each row gets a fresh folder holding a plain file, a subfolder and a named pipe, so every
    // kind of wrong entry exists under its expected name.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(CoreFiles::writeBytes(join(dir.path(), u"file.txt"_s), "x"));
    QVERIFY(QDir(dir.path()).mkdir(u"folder"_s));
    QCOMPARE(::mkfifo(QFile::encodeName(join(dir.path(), u"pipe"_s)).constData(), 0600), 0);

    // A name starting with '!' is used as it is, without the folder.
    const QString path = name.startsWith(u'!') ? name.mid(1) : join(dir.path(), name);
    const std::optional<FileFailure> checked =
        checkPath(path, forWriting ? FileAccess::Write : FileAccess::Read);
    // checkPath returns nullopt when the path is acceptable, and that case is mapped to 0 to
    // compare against the column.
    QCOMPARE(checked ? checked->number : 0, number);

    // The whole read or write reports the same, and a failed write creates nothing.
    std::optional<FileFailure> done;
    if (forWriting) {
        done = writeFileAtomically(path, "data");
    } else {
        QByteArray bytes;
        // Reads within the memo page limits, so the read is also bounded by the same size check
        // the program uses.
        done = readFileBytes(path, bytes, Limits::memoPage.maxBytes);
    }
    QCOMPARE(done ? done->number : 0, number);
    if (done)
        QVERIFY2(!done->description.isEmpty(), "a failure carries the system's description");
    // QDir::Files lists neither the subfolder nor the pipe, so a count of 1 means only file.txt is
    // there and the failed write left no temporary or partial file.
    if (forWriting && number != 0)
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// ENOENT is the only code whose number depends on the direction: reading means the file is
// missing, and writing means the folder is missing. A code with no number of its own is offset by
// systemBase, so EBADF becomes systemBase + EBADF.
void TestFileFailure::classifiesSystemErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("forWriting");
    QTest::addColumn<int>("number");
    QTest::newRow("no medium is device not ready") << ENOMEDIUM << false << Failure::deviceNotReady;
    QTest::newRow("no such device is device unavailable")
        << ENXIO << false << Failure::deviceUnavailable;
    QTest::newRow("permission denied is access refused")
        << EACCES << true << Failure::accessRefused;
    QTest::newRow("read-only file system is access refused")
        << EROFS << true << Failure::accessRefused;
    QTest::newRow("missing entry while reading is file not found")
        << ENOENT << false << Failure::fileNotFound;
    QTest::newRow("missing entry while writing is folder not found")
        << ENOENT << true << Failure::folderNotFound;
    QTest::newRow("name too long is bad file name")
        << ENAMETOOLONG << false << Failure::badFileName;
    QTest::newRow("disk full keeps a number of its own") << ENOSPC << true << Failure::diskFull;
    QTest::newRow("I/O error") << EIO << false << Failure::ioError;
    QTest::newRow("unknown code is offset") << EBADF << false << Failure::systemBase + EBADF;
}

void TestFileFailure::classifiesSystemErrors()
{
    QFETCH(int, code);
    QFETCH(bool, forWriting);
    QFETCH(int, number);
    // Even with an empty third argument, the failure must still come with a non-empty description.
    const FileFailure failure =
        failureFromSystemError(code, forWriting ? FileAccess::Write : FileAccess::Read, QString());
    QCOMPARE(failure.number, number);
    QVERIFY(!failure.description.isEmpty());
}

// A catch-all systemText rule shows "number : description" with the platform's caption as title
// and no icon. Its Next action continues without stopping the operation.
void TestFileFailure::otherFailureShowsNumberAndDescription()
{
    FakePlatform platform;
    platform.caption = u"ＴＡＭＯ時計"_s;
    FailureTable table;
    table.rules.append(FailureRule::systemText(FailureAction::Next));
    FileOperation op(platform, table);
    ScriptedStep step{{1009}};
    QCOMPARE(op.run(std::ref(step)), StepResult::Next);
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages[0].text, u"1009 : Bad file descriptor"_s);
    QCOMPARE(platform.messages[0].title, u"ＴＡＭＯ時計"_s);
    QCOMPARE(platform.messages[0].icon, MsgIcon::None);
    QVERIFY(!op.stopped());
}

// Retries the user presses are never capped: five Retry answers give six calls, one per message,
// and only the queued Cancel ends the run with Stop.
void TestFileFailure::retryPressedAlwaysRetries()
{
    FakePlatform platform;
    queueAnswers(platform, {MsgResult::Retry, MsgResult::Retry, MsgResult::Retry, MsgResult::Retry,
                            MsgResult::Retry, MsgResult::Cancel});
    FailureTable table;
    table.rules.append(notReady());
    FileOperation op(platform, table);
    ScriptedStep step{QList<int>(10, Failure::deviceNotReady)};
    QCOMPARE(op.run(std::ref(step)), StepResult::Stop);
    // Five retries the user asked for, then the Cancel.
    QCOMPARE(step.calls, 6);
    QCOMPARE(platform.messages.size(), 6);
    QVERIFY(op.stopped());
    // A stopped operation runs no further step.
    QCOMPARE(op.run(std::ref(step)), StepResult::Stop);
    QCOMPARE(step.calls, 6);
}

// Three rules that retry without asking anyone: an OK-only system box, an OK-only named box, and
// no box. Each must give up after FileOperation::maxFailuresPerStep calls. The message count is
// one per failed call for the boxed rules and zero for the quiet one.
void TestFileFailure::unaskedRetriesStopAtTheThirdFailure_data()
{
    QTest::addColumn<FailureRule>("rule");
    QTest::addColumn<int>("messages");
    QTest::newRow("any other failure, OK box")
        << FailureRule::systemText(FailureAction::Retry) << 3;
    QTest::newRow("OK-only box that retries")
        << FailureRule::tell({}, u"not ready"_s, MsgIcon::Stop, FailureAction::Retry) << 3;
    QTest::newRow("no box at all") << FailureRule::quiet({}, FailureAction::Retry) << 0;
}

void TestFileFailure::unaskedRetriesStopAtTheThirdFailure()
{
    QFETCH(FailureRule, rule);
    QFETCH(int, messages);
    FakePlatform platform;
    FileOperation op(platform, FailureTable{{rule}, false});
    // Ten scripted failures is more than the cap, so the step still fails when the operation
    // stops.
    ScriptedStep step{QList<int>(10, 1009)};
    QCOMPARE(op.run(std::ref(step)), StepResult::Stop);
    QCOMPARE(step.calls, FileOperation::maxFailuresPerStep);
    QCOMPARE(platform.messages.size(), messages);
}

// The first call fails and the queued Retry runs the step again, which now succeeds. lastFailure
// still reports the failure that was retried.
void TestFileFailure::retryThenSuccess()
{
    FakePlatform platform;
    queueAnswers(platform, {MsgResult::Retry});
    FailureTable table;
    table.rules.append(notReady());
    FileOperation op(platform, table);
    ScriptedStep step{{71}};
    QCOMPARE(op.run(std::ref(step)), StepResult::Done);
    QCOMPARE(step.calls, 2);
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages[0].buttons, MsgButtons::RetryCancel);
    QCOMPARE(op.lastFailure().number, 71);
}

// Cancel on the first box stops at once; the step is not called a second time.
void TestFileFailure::declineStops()
{
    FakePlatform platform;
    queueAnswers(platform, {MsgResult::Cancel});
    FailureTable table;
    table.rules.append(notReady());
    FileOperation op(platform, table);
    ScriptedStep step{{71}};
    QCOMPARE(op.run(std::ref(step)), StepResult::Stop);
    QCOMPARE(step.calls, 1);
}

// The catch-all is appended first, yet the rule that names the failure decides the outcome. Only
// its text is shown, and its Stop action wins over the catch-all's Next.
void TestFileFailure::namedRuleWinsOverAnyOther()
{
    FakePlatform platform;
    FailureTable table;
    table.rules.append(FailureRule::systemText(FailureAction::Next));
    table.rules.append(FailureRule::tell({Failure::endOfData}, u"short"_s, MsgIcon::Question,
                                         FailureAction::Stop));
    FileOperation op(platform, table);
    ScriptedStep step{{62}};
    QCOMPARE(op.run(std::ref(step)), StepResult::Stop);
    QCOMPARE(platform.messageTexts(), QStringList{u"short"_s});
}

// A quiet rule shows nothing, but the table's beep flag still gives exactly one beep for the
// failure.
void TestFileFailure::silentRuleAndBeep()
{
    FakePlatform platform;
    FailureTable table;
    table.beep = true;
    table.rules.append(FailureRule::quiet({}, FailureAction::Next));
    FileOperation op(platform, table);
    ScriptedStep step{{75}};
    QCOMPARE(op.run(std::ref(step)), StepResult::Next);
    QVERIFY(platform.messages.isEmpty());
    QCOMPARE(platform.beeps, 1);
}

// With a Yes/No rule whose Yes action is Custom, run returns Custom and leaves the operation
// unstopped. Handling the case is left to the caller.
void TestFileFailure::customIsLeftToTheCaller()
{
    FakePlatform platform;
    queueAnswers(platform, {MsgResult::Yes});
    FailureTable table;
    table.rules.append(FailureRule::yesOrNo({Failure::folderNotFound}, u"load the default?"_s,
                                            MsgIcon::Exclamation, FailureAction::Custom,
                                            FailureAction::Stop));
    FileOperation op(platform, table);
    ScriptedStep step{{76}};
    QCOMPARE(op.run(std::ref(step)), StepResult::Custom);
    QVERIFY(!op.stopped());
    QCOMPARE(platform.messages[0].buttons, MsgButtons::YesNo);
}

void TestFileFailure::readsAndWritesPlainFiles()
{
    QTemporaryDir dir;
    const QString path = join(dir.path(), u"a.txt"_s);
    // writeFileText returns nullopt on success; the bytes on disk are the CP932 encoding of the
    // text, and reading them back gives the same QString.
    QVERIFY(!writeFileText(path, u"\"日本\"\r\n"_s));
    QCOMPARE(CoreFiles::readBytes(path), CoreFiles::cp932(u"\"日本\"\r\n"_s));
    QString text;
    QVERIFY(!readFileText(path, text, Limits::memoPage));
    QCOMPARE(text, u"\"日本\"\r\n"_s);
    // Replacing keeps no temporary file behind.
    QVERIFY(!writeFileText(path, u"2"_s));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"a.txt"_s});
}

// The old file is written directly first, so the atomic write has real contents to either replace
// or leave alone.
void TestFileFailure::failedWriteLeavesOldFileIntact()
{
    QTemporaryDir dir;
    const QString path = join(dir.path(), u"TAMOtime.INI"_s);
    QVERIFY(CoreFiles::writeBytes(path, "old contents\r\n"));

    // A file-size limit makes the write fail part-way, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // A 4096-byte limit is far below the 200000 bytes written, so the write must break off
    // part-way.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<FileFailure> failure = writeFileAtomically(path, QByteArray(200000, 'x'));
    // The limit is restored before any check, so a failing QCOMPARE cannot return early and leave
    // the process unable to write large files.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    QVERIFY2(failure.has_value(), "a failed write is reported");
    QCOMPARE(CoreFiles::readBytes(path), QByteArray("old contents\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"TAMOtime.INI"_s});
}

QTEST_GUILESS_MAIN(TestFileFailure)
#include "tst_filefailure.moc"
