// The built program's command line, run with no display at all: help, version and usage
// errors are answered before the program asks for a window system. Also the installed
// commands: tamotime and TamoTime, with a manual page each.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Only a line's beginning is tested, so a row can name just the start of a line such as "
// --version" and ignore the rest of the help text.
bool hasLine(const QString &text, const QString &start)
{
    const QStringList lines = text.split(u'\n');
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString &line) { return line.startsWith(start); });
}

struct Outcome
{
    // Stays -1 when the program did not finish in time, and out and err then stay empty, so a hung
    // program fails the status check.
    int status = -1;
    QString out, err;
};

Outcome runWithoutDisplay(const QString &program, const QStringList &args)
{
    // With every variable that names a display or a platform removed, only an answer that comes
    // before the window system starts can succeed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"XDG_SESSION_TYPE"_s})
        env.remove(name);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Outcome o;
    // After 20 seconds the program is killed and reaped so it does not outlive the test.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return o;
    }
    // A crash is reported in the shell's way as 128 plus the code, so an abort reads as 134, as
    // the comment below expects.
    o.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + p.exitCode();
    o.out = QString::fromUtf8(p.readAllStandardOutput());
    o.err = QString::fromUtf8(p.readAllStandardError());
    return o;
}

} // namespace

class TestCommandLine final : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void bothInstalledCommandsRun();
};

void TestCommandLine::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // how a line of stdout begins (empty: stdout stays empty)
    QTest::addColumn<QString>("err"); // the same for stderr

    // Every usage error must print this line on stderr, after a line that names the wrong
    // argument.
    const QString usage = u"使い方 (usage): tamotime [--help | --version]"_s;
    const QString version = u"TamoTime " TAMO_VERSION ""_s;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << u"  --version"_s << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << u"Usage:  tamotime [OPTION]"_s << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << version << QString();
    // With both options the help text is printed and the version is not, whatever their order.
    QTest::newRow("help wins over version")
        << QStringList{u"--version"_s, u"--help"_s} << 0 << u"  -h, --help"_s << QString();
    // These options belong to Qt, so the program must not count them as unknown. Here "offscreen"
    // is the value of -platform and is not a stray argument.
    QTest::newRow("Qt's own options are passed by")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--style=Fusion"_s, u"-reverse"_s,
                       u"--version"_s}
        << 0 << version << QString();
    QTest::newRow("the session manager's restart")
        << QStringList{u"-session"_s, u"1a2b"_s, u"--version"_s} << 0 << version << QString();
    // Usage errors end with status 2 and leave stdout empty.
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << 2 << QString() << usage;
    QTest::newRow("unknown beside --help")
        << QStringList{u"--help"_s, u"-x"_s} << 2 << QString() << usage;
    QTest::newRow("an argument") << QStringList{u"memo.dat"_s} << 2 << QString() << usage;
    // -platform with no value after it is a usage error, and the error line names "-platform" as
    // the last argument.
    QTest::newRow("Qt option without its value")
        << QStringList{u"-platform"_s} << 2 << QString() << usage;
}

void TestCommandLine::answersWithoutADisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Without the early answer Qt finds no display and aborts (status 134).
    const Outcome o = runWithoutDisplay(QStringLiteral(TAMO_BINARY), args);
    QVERIFY2(o.status == status, qPrintable(u"status %1, stderr: %2"_s.arg(o.status).arg(o.err)));
    // An empty expected value means the stream must be empty, not merely lacking a matching line.
    if (out.isEmpty())
        QCOMPARE(o.out, QString());
    else
        QVERIFY2(hasLine(o.out, out), qPrintable(o.out));
    if (err.isEmpty()) {
        QCOMPARE(o.err, QString());
    } else {
        QVERIFY2(hasLine(o.err, err), qPrintable(o.err));
        // Splitting on newlines gives three pieces: the error line, the usage line and the empty
        // piece after the final newline.
        const QStringList errLines = o.err.split(u'\n');
        // A short answer naming what was wrong, then the usage line.
        QCOMPARE(errLines.size(), 3);
        // For example, with "--help -x" the first line must contain "-x".
        QVERIFY2(errLines.first().contains(args.last()), qPrintable(o.err));
    }
}

void TestCommandLine::bothInstalledCommandsRun()
{
    // The temporary prefix keeps the installation out of the system and is removed when the test
    // ends.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QProcess install;
    // The installer's stderr goes to the test log so a failed install shows why.
    install.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    install.start(QStringLiteral(TAMO_CMAKE),
                  {u"--install"_s, QStringLiteral(TAMO_BUILD_DIR), u"--prefix"_s, prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QCOMPARE(install.exitCode(), 0);

    const QString bin = prefix.filePath(u"bin"_s);
    // symLinkTarget gives an absolute path, so the link must lead to TamoTime in the same bin
    // folder.
    QCOMPARE(QFileInfo(bin + u"/tamotime"_s).symLinkTarget(), bin + u"/TamoTime"_s);
    for (const QString &command : {u"tamotime"_s, u"TamoTime"_s}) {
        const Outcome o = runWithoutDisplay(bin + u'/' + command, {u"--version"_s});
        QCOMPARE(o.status, 0);
        QCOMPARE(o.out, u"TamoTime " TAMO_VERSION "\n"_s);
        const QFileInfo page(prefix.filePath(u"share/man/man1/"_s + command + u".1"_s));
        QVERIFY2(page.exists(), qPrintable(page.filePath()));
    }
    // Only TamoTime's page is a link, so both names still have a page to open.
    QVERIFY(QFileInfo(prefix.filePath(u"share/man/man1/TamoTime.1"_s)).isSymLink());
}

// The test itself needs no window system, the same as the commands it runs.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
