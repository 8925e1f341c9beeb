// Starts the real TamoTime under a private Xvfb server in a temporary program folder.
#include "programfiles.h"
#include "programhost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

/** Every entry of a folder tree with its size, time and contents, to show that nothing changed. */
QStringList snapshot(const QString &folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        QString line = info.fileName() + u' ' + QString::number(info.size()) + u' ' +
                       QString::number(info.lastModified().toMSecsSinceEpoch());
        if (info.isDir()) {
            out << line << snapshot(info.filePath());
            continue;
        }
        QFile f(info.filePath());
        if (info.size() < 1000000 && f.open(QIODevice::ReadOnly))
            line += u' ' + QString::fromLatin1(f.readAll().toHex());
        out << line;
    }
    return out;
}

bool run(const QString &program, const QStringList &args)
{
    return QProcess::execute(program, args) == 0;
}

} // namespace

class TestEndToEnd final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startsAndSavesOnTerminate();
    void secondStartLeavesEverythingAlone();
    void secondStartFromAnotherSession();
    void secondStartThroughABindMountBringsTheWindowBack();
    void killedCopyNeverBlocks();
    void installedCopyKeepsItsFilesPerUser_data();
    void installedCopyKeepsItsFilesPerUser();
    void readOnlyProgramFolderIsStillTheDataFolder();
    void settingsReachableAboveTheTopmostMainWindow();
    void companionsOpenBeneathTheMainWindow();
    void steadyTypingSurvivesKillNine();

private:
    /** Starts the program (by default the copy in this test's folder) with extra environment. */
    QProcess *startProgram(const QString &executable = QString(),
                           const QMap<QString, QString> &environment = {},
                           const QStringList &unset = {});
    void copyProgram(const QString &folder);
    void stopProgram(QProcess *program);
    /** Runs an X client tool on the test's display; its standard output, "" on failure. */
    QByteArray x(const QString &tool, const QStringList &args, int timeoutMs = 20000);
    /** The visible window whose name matches the pattern, waiting for it; 0 when none came. */
    QByteArray findWindow(const QString &namePattern);
    /** The window's client area on the screen (its decorations excluded). */
    QRect clientRect(const QByteArray &window);
    bool startWindowManager();
    /** Runs xdotool on the test's display; its standard output. */
    QString xdotool(const QStringList &arguments);

    XServer m_x;
    QProcess m_windowManager;
    QTemporaryDir m_dir;
    QString m_folder;
};

void TestEndToEnd::initTestCase()
{
    if (!XServer::installed())
        QSKIP("Xvfb is not installed (./test.sh installs it)");
    QString why;
    QVERIFY2(m_x.start(&why), qPrintable(why));
}

void TestEndToEnd::cleanupTestCase()
{
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    }
}

void TestEndToEnd::init()
{
    QVERIFY(m_dir.isValid());
    m_folder =
        m_dir.path() + QStringLiteral("/prog-") + QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        m_folder += u'-' + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_');
    QVERIFY(QDir().mkpath(m_folder));
    // A portable copy: the settings file beside the executable makes its folder the data folder.
    copyProgram(m_folder);
    QVERIFY(!QTest::currentTestFailed());
}

void TestEndToEnd::copyProgram(const QString &folder)
{
    QVERIFY2(prepareProgramFolder(folder), qPrintable(folder));
}

QProcess *TestEndToEnd::startProgram(const QString &executable,
                                     const QMap<QString, QString> &environment,
                                     const QStringList &unset)
{
    auto *program = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    for (const QString &name : unset)
        env.remove(name);
    program->setProcessEnvironment(env);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(executable.isEmpty() ? m_folder + QStringLiteral("/TamoTime") : executable, {});
    return program;
}

void TestEndToEnd::stopProgram(QProcess *program)
{
    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(30000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

void TestEndToEnd::startsAndSavesOnTerminate()
{
    const QString ini = m_folder + QStringLiteral("/TAMOtime.INI");
    const QList<QByteArray> shipped = fileLines(ini);
    QCOMPARE(shipped.size(), 27);

    QProcess *program = startProgram();
    QVERIFY(waitUntilRunning(program));
    stopProgram(program);

    // The close sequence wrote the whole settings file and both memo pages.
    const QList<QByteArray> written = fileLines(ini);
    QCOMPARE(written.size(), 27);
    for (const QByteArray &line : written)
        QVERIFY2(line.endsWith('\r'), line.constData());
    const QList<QByteArray> place = written.first().trimmed().split(',');
    QCOMPARE(place.size(), 4);
    const QList<QByteArray> shippedPlace = shipped.first().trimmed().split(',');
    // Without a window manager the window stands exactly where it was put.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(place.at(i).toDouble(), shippedPlace.at(i).toDouble());
    QVERIFY(place.at(3).toInt() > 345);
    for (int i = 1; i < 24; ++i)
        QCOMPARE(written.at(i), shipped.at(i));
    QVERIFY(QFile::exists(m_folder + QStringLiteral("/schedule.dat")));
    QVERIFY(QFile::exists(m_folder + QStringLiteral("/memo.dat")));
}

void TestEndToEnd::secondStartLeavesEverythingAlone()
{
    QProcess *first = startProgram();
    QVERIFY(waitUntilRunning(first));

    const QString ini = m_folder + QStringLiteral("/TAMOtime.INI");
    QFile before(ini);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray contents = before.readAll();
    before.close();

    QProcess *second = startProgram();
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QFile after(ini);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), contents);

    stopProgram(first);
}

void TestEndToEnd::secondStartFromAnotherSession()
{
    // Two sessions of one user differ in their runtime and temporary folders.
    const QString sessionA = m_dir.filePath(u"session-a"_s);
    const QString sessionB = m_dir.filePath(u"session-b"_s);
    for (const QString &session : {sessionA, sessionB}) {
        QVERIFY(QDir().mkpath(session));
        QVERIFY(
            QFile::setPermissions(session, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QProcess *first = startProgram({}, {{u"XDG_RUNTIME_DIR"_s, sessionA}, {u"TMPDIR"_s, sessionA}});
    QVERIFY(waitUntilRunning(first));
    const QStringList before = snapshot(m_folder);
    QVERIFY(before.join(u'\n').contains(u".tamotime.lock"_s));

    QProcess *second =
        startProgram({}, {{u"XDG_RUNTIME_DIR"_s, sessionB}, {u"TMPDIR"_s, sessionB}});
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(snapshot(m_folder), before);
    QCOMPARE(first->state(), QProcess::Running);

    stopProgram(first);
    QVERIFY(!QFile::exists(m_folder + u"/.tamotime.lock"_s));
}

void TestEndToEnd::secondStartThroughABindMountBringsTheWindowBack()
{
    if (::geteuid() != 0)
        QSKIP("a bind mount needs root");
    for (const char *tool : {"openbox", "xdotool", "xprop", "mount"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("openbox, xdotool, x11-utils and mount are needed (./test.sh installs them)");
    }
    // The same program folder seen at a second path, as another user's desktop might mount it.
    const QString mounted = m_dir.filePath(u"bound"_s);
    QVERIFY(QDir().mkpath(mounted));
    if (QProcess::execute(u"mount"_s, {u"--bind"_s, m_folder, mounted}) != 0)
        QSKIP("bind mounts are not allowed here");
    const auto unmount = qScopeGuard([&] { QProcess::execute(u"umount"_s, {mounted}); });
    QVERIFY(startWindowManager());
    const auto stopWindowManager = qScopeGuard([this] {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    });

    QProcess *first = startProgram();
    QVERIFY(waitUntilRunning(first));
    const QByteArray main = findWindow(QStringLiteral("v1\\.7e"));
    QVERIFY(!main.isEmpty());
    const auto state = [&] {
        return x(u"xprop"_s, {u"-id"_s, QString::fromLatin1(main), u"_NET_WM_STATE"_s});
    };
    xdotool({u"windowminimize"_s, QString::fromLatin1(main)});
    QTRY_VERIFY_WITH_TIMEOUT(state().contains("_NET_WM_STATE_HIDDEN"), 10000);

    QProcess *second = startProgram(mounted + u"/TamoTime"_s);
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The running copy heard the second start and came back from the task bar.
    QTRY_VERIFY_WITH_TIMEOUT(!state().contains("_NET_WM_STATE_HIDDEN"), 10000);
    QCOMPARE(first->state(), QProcess::Running);
    stopProgram(first);
}

void TestEndToEnd::killedCopyNeverBlocks()
{
    QProcess *first = startProgram();
    QVERIFY(waitUntilRunning(first));
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(10000));
    // The killed copy's lock is still there; the next start takes it over.
    QVERIFY(QFile::exists(m_folder + u"/.tamotime.lock"_s));

    QProcess *next = startProgram();
    QVERIFY(waitUntilRunning(next));
    stopProgram(next);
    QCOMPARE(fileLines(m_folder + u"/TAMOtime.INI"_s).size(), 27);
    QVERIFY(!QFile::exists(m_folder + u"/.tamotime.lock"_s));
}

void TestEndToEnd::installedCopyKeepsItsFilesPerUser_data()
{
    QTest::addColumn<bool>("xdgDataHomeSet");
    QTest::newRow("XDG_DATA_HOME set") << true;
    QTest::newRow("XDG_DATA_HOME unset") << false;
}

void TestEndToEnd::installedCopyKeepsItsFilesPerUser()
{
    QFETCH(bool, xdgDataHomeSet);
    // The layout `cmake --install build --prefix ~/.local` makes.
    const QString prefix = m_folder + u"/prefix"_s;
    const QString bin = prefix + u"/bin"_s;
    const QString shipped = prefix + u"/share/tamotime"_s;
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(shipped));
    QVERIFY(QFile::rename(m_folder + u"/TamoTime"_s, bin + u"/TamoTime"_s));
    for (const QStringView name : DataFileNames::all)
        QVERIFY(QFile::rename(m_folder + u'/' + name.toString(), shipped + u'/' + name.toString()));
    const QString home = m_folder + u"/home"_s;
    const QString xdg = m_folder + u"/xdg"_s;
    QVERIFY(QDir().mkpath(home));
    const QString data = xdgDataHomeSet ? xdg + u"/tamotime"_s : home + u"/.local/share/tamotime"_s;
    const QStringList shippedBefore = snapshot(shipped);

    QMap<QString, QString> env{{u"HOME"_s, home}};
    if (xdgDataHomeSet)
        env.insert(u"XDG_DATA_HOME"_s, xdg);
    const QStringList unset = xdgDataHomeSet ? QStringList() : QStringList{u"XDG_DATA_HOME"_s};
    QProcess *program = startProgram(bin + u"/TamoTime"_s, env, unset);
    QVERIFY(waitUntilRunning(program));
    stopProgram(program);

    // Seeded from the shipped defaults and saved there; the bin folder holds only the program.
    QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"TamoTime"_s});
    for (const QStringView name : DataFileNames::all)
        QVERIFY2(QFile::exists(data + u'/' + name.toString()), qPrintable(name.toString()));
    QCOMPARE(fileLines(data + u"/TAMOtime.INI"_s).size(), 27);
    QCOMPARE(snapshot(shipped), shippedBefore);
}

void TestEndToEnd::readOnlyProgramFolderIsStillTheDataFolder()
{
    if (::geteuid() != 0)
        QSKIP("mounting a read-only file system needs root");
    const QString folder = m_folder + u"/readonly"_s;
    QVERIFY(QDir().mkpath(folder));
    // Room for the copy whatever the build (a sanitizer build's program is large), and a little.
    const QString size = u"size=%1k"_s.arg(programFolderKilobytes() + 1024);
    QVERIFY(run(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, size, u"tamotest"_s, folder}));
    const auto unmount = qScopeGuard([&] { run(u"umount"_s, {folder}); });
    copyProgram(folder);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(run(u"mount"_s, {u"-o"_s, u"remount,ro"_s, folder}));
    const QStringList before = snapshot(folder);
    const QString home = m_folder + u"/home"_s;
    const QString xdg = m_folder + u"/xdg"_s;
    QVERIFY(QDir().mkpath(home));

    QProcess *program =
        startProgram(folder + u"/TamoTime"_s, {{u"HOME"_s, home}, {u"XDG_DATA_HOME"_s, xdg}});
    QVERIFY(waitUntilRunning(program));
    // Its files are read where they are: no other data folder, no probe in this one.
    QVERIFY(!QFile::exists(xdg));
    QVERIFY(!QFile::exists(home + u"/.local"_s));
    QCOMPARE(snapshot(folder), before);
    // Closing would ask about the failed saves; this test is about the start.
    ::kill(pid_t(program->processId()), SIGKILL);
    QVERIFY(program->waitForFinished(10000));
    QCOMPARE(snapshot(folder), before);
}

QByteArray TestEndToEnd::x(const QString &tool, const QStringList &args, int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    p.setProcessEnvironment(env);
    p.start(tool, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

QByteArray TestEndToEnd::findWindow(const QString &namePattern)
{
    for (int i = 0; i < 100; ++i) {
        const QByteArray found =
            x(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--name"), namePattern});
        if (!found.trimmed().isEmpty())
            return found.trimmed().split('\n').constFirst();
        QThread::msleep(100);
    }
    return {};
}

QRect TestEndToEnd::clientRect(const QByteArray &window)
{
    const QByteArray info =
        x(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::fromLatin1(window)});
    const auto field = [&info](const QByteArray &name) {
        const qsizetype at = info.indexOf(name);
        return at < 0 ? -1 : info.mid(at + name.size()).split('\n').constFirst().trimmed().toInt();
    };
    return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
            field("Height:")};
}

bool TestEndToEnd::startWindowManager()
{
    return ::startWindowManager(m_windowManager, m_x.display());
}

// With always-on-top on, the settings window opens where it always does, over the main window,
// and the user can reach its first page and switch always-on-top off there.
void TestEndToEnd::settingsReachableAboveTheTopmostMainWindow()
{
    for (const char *tool : {"openbox", "xdotool", "xwininfo", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("openbox, xdotool and x11-utils are needed (./test.sh installs them)");
    }
    QVERIFY(startWindowManager());

    // The shipped settings with always-on-top switched on (last field of line 2).
    const QString ini = m_folder + QStringLiteral("/TAMOtime.INI");
    QList<QByteArray> lines = fileLines(ini);
    QCOMPARE(lines.size(), 27);
    QVERIFY(lines[1].endsWith(",0\r"));
    lines[1].chop(2);
    lines[1] += "1\r";
    QVERIFY(writeFileLines(ini, lines));

    QProcess *program = startProgram();
    QVERIFY(waitUntilRunning(program));
    const QByteArray main = findWindow(QStringLiteral("v1\\.7e"));
    QVERIFY(!main.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        x(QStringLiteral("xprop"),
          {QStringLiteral("-id"), QString::fromLatin1(main), QStringLiteral("_NET_WM_STATE")})
            .contains("_NET_WM_STATE_ABOVE"),
        10000);
    const QRect mainArea = clientRect(main);
    QVERIFY(mainArea.isValid());

    // The settings button: the rows' 14-point font makes it 280 twips (19 px) square, 140 twips
    // left of the right edge, at the top.
    const auto click = [this](QPoint at) {
        x(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
           QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(400);
    };
    click(mainArea.topLeft() + QPoint(mainArea.width() - 140 / 15 - 9, 9));
    const QByteArray settings = findWindow(QStringLiteral("^TamoTime"));
    QVERIFY(!settings.isEmpty());
    const QRect settingsArea = clientRect(settings);

    // The 表示項目 tab lies under the main window at these places: it must be reached all the same.
    const QPoint tab = settingsArea.topLeft() + QPoint(34, 13);
    QVERIFY2(mainArea.contains(tab), "the windows no longer overlap: the test shows nothing");
    click(tab);
    // On that page, "しない" of 画面を常に手前に表示.
    click(settingsArea.topLeft() + QPoint(308, 115));
    QTRY_VERIFY_WITH_TIMEOUT(
        !x(QStringLiteral("xprop"),
           {QStringLiteral("-id"), QString::fromLatin1(main), QStringLiteral("_NET_WM_STATE")})
             .contains("_NET_WM_STATE_ABOVE"),
        10000);
    stopProgram(program);
    QVERIFY2(fileLines(ini).value(1).endsWith(",0\r"), fileLines(ini).value(1).constData());

    m_windowManager.terminate();
    m_windowManager.waitForFinished(5000);
}

void TestEndToEnd::companionsOpenBeneathTheMainWindow()
{
    for (const char *tool : {"openbox", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("openbox, xdotool and x11-utils are needed (./test.sh installs them)");
    }
    QVERIFY(startWindowManager());
    const auto stopWindowManager = qScopeGuard([this] {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    });
    // The calendar and the chart open at start-up (the first two fields of line 24).
    const QString ini = m_folder + QStringLiteral("/TAMOtime.INI");
    QList<QByteArray> lines = fileLines(ini);
    QVERIFY(lines.value(23).startsWith("0,0,"));
    lines[23].replace(0, 4, "1,1,");
    QVERIFY(writeFileLines(ini, lines));

    QProcess *program = startProgram();
    QVERIFY(waitUntilRunning(program));
    const QByteArray main = findWindow(QStringLiteral("v1\\.7e"));
    QVERIFY(!findWindow(QStringLiteral("Calendar")).isEmpty());
    QVERIFY(!findWindow(QStringLiteral("Biorythm")).isEmpty());
    QVERIFY(!main.isEmpty());
    // The window manager's list runs from the bottom of the stack to its top.
    const auto windowId = [](QByteArray property) {
        const QList<QByteArray> ids = property.mid(property.indexOf('#') + 1).split(',');
        return ids.isEmpty() ? QByteArray() : ids.constLast().trimmed();
    };
    const auto topAndFocused = [&] {
        const QByteArray top = windowId(
            x(QStringLiteral("xprop"), {QStringLiteral("-root"), u"_NET_CLIENT_LIST_STACKING"_s}));
        const QByteArray active = windowId(
            x(QStringLiteral("xprop"), {QStringLiteral("-root"), u"_NET_ACTIVE_WINDOW"_s}));
        return QStringLiteral("%1 %2")
            .arg(top.toULongLong(nullptr, 0))
            .arg(active.toULongLong(nullptr, 0));
    };
    const QString both = QStringLiteral("%1 %1").arg(main.toULongLong());
    QTRY_COMPARE_WITH_TIMEOUT(topAndFocused(), both, 10000);
    stopProgram(program);
}

QString TestEndToEnd::xdotool(const QStringList &arguments)
{
    return Desk(m_x.display()).xdotool(arguments, 20000);
}

void TestEndToEnd::steadyTypingSurvivesKillNine()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (./test.sh installs it)");
    QProcess *program = startProgram();
    QVERIFY(waitUntilRunning(program));
    const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("Tamo")})
                               .split(u'\n')
                               .value(0);
    QVERIFY2(!window.isEmpty(), "the main window is on the display");
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    // Below the schedule's last line: the caret goes to the end of the page.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("150"),
             QStringLiteral("320"), QStringLiteral("click"), QStringLiteral("1")});

    // A word every second and a half, never the pause a "save when typing stops" waits for.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> typedAt;
    for (int i = 0; i < 10; ++i) {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"),
                 QStringLiteral("w%1 ").arg(i)});
        typedAt << clock.elapsed();
        QThread::msleep(1500);
    }
    ::kill(pid_t(program->processId()), SIGKILL);
    const qint64 killedAt = clock.elapsed();
    QVERIFY(program->waitForFinished(10000));

    QFile page(m_folder + QStringLiteral("/schedule.dat"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray saved = page.readAll();
    // Typing reaches the file at most 3 s after the first unsaved keystroke; half a second more
    // covers the display server and a slow (sanitizer) build taking the keys in.
    for (int i = 0; i < typedAt.size(); ++i) {
        if (killedAt - typedAt[i] > 3500)
            QVERIFY2(saved.contains(QByteArray("w") + QByteArray::number(i) + ' '),
                     qPrintable(QStringLiteral("word %1 typed %2 ms before the kill is lost")
                                    .arg(i)
                                    .arg(killedAt - typedAt[i])));
    }
    QVERIFY(saved.startsWith('"') && saved.endsWith("\"\r\n"));
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
