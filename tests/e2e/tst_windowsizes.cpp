// The calendar and the biorhythm chart, left open when the program ends, open at the same
// size on the next start: the real program under Xvfb, ended by SIGTERM as at logout.
#include "programhost.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

/** Field i of line n (1-based, as the file's layout counts them). */
QByteArray field(const QList<QByteArray> &lines, int n, int i)
{
    return lines.value(n - 1).trimmed().split(',').value(i);
}

} // namespace

class TestWindowSizes final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openWindowsKeepTheirSizeAcrossRuns();

private:
    struct Sizes
    {
        QPoint calendar, bio;
    };
    /** Starts the program, waits for its two companions and returns their sizes. */
    Sizes startAndMeasure(QProcess **program);
    void stop(QProcess *program);

    XServer m_x;
    /** A client that stays connected between the runs (see initTestCase). */
    QProcess m_stayingClient;
    QTemporaryDir m_dir;
};

void TestWindowSizes::initTestCase()
{
    if (!XServer::installed())
        QSKIP("Xvfb is not installed (./test.sh installs it)");
    QString why;
    QVERIFY2(m_x.start(&why), qPrintable(why));
    QVERIFY(prepareProgramFolder(m_dir.path()));
    // The server resets when its last client leaves: the next run's program, connecting while
    // the ended one's connection is being closed, would be cut off by that reset. A client
    // that watches the root window until the test ends keeps the server from resetting.
    if (QStandardPaths::findExecutable(u"xprop"_s).isEmpty())
        QSKIP("x11-utils is not installed (./test.sh installs it)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, m_x.display());
    m_stayingClient.setProcessEnvironment(env);
    m_stayingClient.start(u"xprop"_s, {u"-root"_s, u"-spy"_s, u"_NET_ACTIVE_WINDOW"_s});
    QVERIFY(m_stayingClient.waitForStarted());
}

void TestWindowSizes::cleanupTestCase()
{
    m_stayingClient.kill();
    m_stayingClient.waitForFinished(5000);
}

TestWindowSizes::Sizes TestWindowSizes::startAndMeasure(QProcess **program)
{
    *program = startProgram(this, m_dir.path(), m_x.display());
    const Desk desk(m_x.display());
    const QString calendar = desk.waitForWindow(u"Calendar"_s);
    const QString bio = desk.waitForWindow(u"Biorythm"_s);
    if (calendar.isEmpty() || bio.isEmpty())
        return {};
    return {desk.windowSize(calendar), desk.windowSize(bio)};
}

void TestWindowSizes::stop(QProcess *program)
{
    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(30000));
    QCOMPARE(program->exitCode(), 0);
}

void TestWindowSizes::openWindowsKeepTheirSizeAcrossRuns()
{
    // Both companions open at start-up; the calendar's size was never stored (0, 0).
    const QString ini = m_dir.filePath(u"TAMOtime.INI"_s);
    QList<QByteArray> lines = fileLines(ini);
    QVERIFY(lines.value(23).startsWith("0,0,"));
    lines[23].replace(0, 4, "1,1,");
    QCOMPARE(field(lines, 14, 2), QByteArray("0"));
    QVERIFY(writeFileLines(ini, lines));

    QProcess *program = nullptr;
    const Sizes first = startAndMeasure(&program);
    QVERIFY2(!first.calendar.isNull() && !first.bio.isNull(), "both windows opened");
    // The user makes the chart smaller before the program ends.
    const Desk desk(m_x.display());
    const QPoint smaller = first.bio - QPoint(60, 40);
    desk.xdotool({u"windowsize"_s, u"--sync"_s, desk.waitForWindow(u"Biorythm"_s),
                  QString::number(smaller.x()), QString::number(smaller.y())});
    QTRY_COMPARE(desk.windowSize(desk.waitForWindow(u"Biorythm"_s)), smaller);
    stop(program);

    // Stored: the calendar's real size, not the placeholder of a size never stored.
    const QList<QByteArray> written = fileLines(ini);
    for (int i : {2, 3}) {
        const double stored = field(written, 14, i).toDouble();
        QVERIFY2(stored > 0 && stored != 3000, field(written, 14, i).constData());
    }

    const Sizes second = startAndMeasure(&program);
    QCOMPARE(second.calendar, first.calendar);
    QCOMPARE(second.bio, smaller);
    stop(program);
    // Nothing moved, so the second run stores what the first stored.
    const QList<QByteArray> again = fileLines(ini);
    QCOMPARE(again.value(12), written.value(12));
    QCOMPARE(again.value(13), written.value(13));
}

QTEST_GUILESS_MAIN(TestWindowSizes)
#include "tst_windowsizes.moc"
