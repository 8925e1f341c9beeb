/*
 * Checks the desktop autostart entry against a temporary home: init points HOME at the same
 * temporary folder before every test and unsets XDG_CONFIG_HOME, and cleanup puts both back, so
 * entryPath resolves inside that folder unless a test sets XDG_CONFIG_HOME itself. The tests cover
 * where the entry goes, the text switchOn writes, how isOn and switchOff read and remove it, and
 * how execValue escapes a program path. The launch test hands the entry to gio and skips when gio
 * is missing, and the validator check runs only when desktop-file-validate is installed.
 */
#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/** The desktop's autostart entry as the settings window switches it. */
class TstAutostart final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entryFollowsXdgConfigHome_data();
    void entryFollowsXdgConfigHome();
    void switchOnWritesAValidEntryAndOffRemovesIt();
    void execQuotesOddPaths_data();
    void execQuotesOddPaths();
    void tryExecSkipsTheEntryOnceTheProgramIsGone_data();
    void tryExecSkipsTheEntryOnceTheProgramIsGone();
    void hiddenEntryIsOff();
    void unwritableFolderFails();

private:
    QTemporaryDir m_home;
    // Values saved by init; a null m_savedConfig means XDG_CONFIG_HOME was unset, so cleanup
    // unsets it again rather than setting it to an empty value.
    QByteArray m_savedHome, m_savedConfig;
};

void TstAutostart::init()
{
    m_savedHome = qgetenv("HOME");
    m_savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // Unset so that every test starts from the ~/.config default; a test that needs another config
    // folder sets the variable after init.
    qunsetenv("XDG_CONFIG_HOME");
}

void TstAutostart::cleanup()
{
    qputenv("HOME", m_savedHome);
    if (m_savedConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
}

void TstAutostart::entryFollowsXdgConfigHome_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("expected");
    // HOME in the expected path is a placeholder, replaced by QDir::homePath, which follows the
    // HOME that init set.
    QTest::newRow("unset: ~/.config") << QString() << u"HOME/.config/autostart/tamotime.desktop"_s;
    QTest::newRow("set") << u"/srv/cfg"_s << u"/srv/cfg/autostart/tamotime.desktop"_s;
    // A relative XDG_CONFIG_HOME is expected to fall back to the same ~/.config path as the unset
    // case.
    QTest::newRow("relative counts as unset")
        << u"cfg"_s << u"HOME/.config/autostart/tamotime.desktop"_s;
}

void TstAutostart::entryFollowsXdgConfigHome()
{
    QFETCH(QString, config);
    QFETCH(QString, expected);
    // A null config leaves the variable unset, as init left it.
    if (!config.isNull())
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
    expected.replace(u"HOME"_s, QDir::homePath());
    QCOMPARE(Autostart::entryPath(), expected);
}

void TstAutostart::switchOnWritesAValidEntryAndOffRemovesIt()
{
    const QString config = m_home.filePath(u"config dir"_s);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString path = Autostart::entryPath();
    QVERIFY(!Autostart::isOn(path));
    QVERIFY(Autostart::switchOff(path)); // nothing to remove is no failure

    const QString program = u"/opt/tamo time/bin/TamoTime"_s;
    QVERIFY(Autostart::switchOn(path, program));
    QVERIFY(QFile::exists(config + u"/autostart/tamotime.desktop"_s));
    QVERIFY(Autostart::isOn(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(file.readAll());
    QVERIFY(entry.startsWith(u"[Desktop Entry]\n"_s));
    QVERIFY(entry.contains(u"\nType=Application\n"_s));
    // Exec carries the quoted form that execValue gives, while TryExec carries the path bare.
    QVERIFY(entry.contains(u"\nExec=\"/opt/tamo time/bin/TamoTime\"\n"_s));
    QVERIFY(entry.contains(u"\nTryExec=/opt/tamo time/bin/TamoTime\n"_s));
    file.close();

    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    // Without the validator the entry is checked only by the string tests above.
    if (!validator.isEmpty()) {
        QProcess check;
        check.start(validator, {path});
        QVERIFY(check.waitForFinished());
        // On failure the validator's standard output becomes the test message.
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }

    // Switched on twice: still one entry, still on.
    QVERIFY(Autostart::switchOn(path, program));
    // Listing the folder shows the second switchOn rewrote the entry instead of adding another
    // file.
    QCOMPARE(QDir(config + u"/autostart"_s).entryList(QDir::Files),
             QStringList{u"tamotime.desktop"_s});

    QVERIFY(Autostart::switchOff(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(!Autostart::isOn(path));
}

void TstAutostart::execQuotesOddPaths_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << u"/usr/bin/TamoTime"_s << u"\"/usr/bin/TamoTime\""_s;
    QTest::newRow("space") << u"/a b/TamoTime"_s << u"\"/a b/TamoTime\""_s;
    // In the written value both the dollar and the quote follow two backslashes: one escapes them
    // inside Exec's quotes and is itself escaped by the entry's string rules; the C++ literal
    // doubles every backslash once more.
    QTest::newRow("dollar and quote") << u"/a$b\"c/T"_s << u"\"/a\\\\$b\\\\\"c/T\""_s;
    // By the same two escapings a lone backslash becomes four in the written value.
    QTest::newRow("backslash") << u"/a\\b/T"_s << u"\"/a\\\\\\\\b/T\""_s;
    // A percent sign is doubled, since Exec reads a single percent as a field code.
    QTest::newRow("percent") << u"/100%/T"_s << u"\"/100%%/T\""_s;
}

void TstAutostart::execQuotesOddPaths()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(Autostart::execValue(program), exec);
}

void TstAutostart::tryExecSkipsTheEntryOnceTheProgramIsGone_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << u"TamoTime"_s;
    QTest::newRow("space and backslash") << u"Tamo Time\\x"_s;
    // Not a percent sign: GLib looks for Exec's program before it turns %% into %.
    QTest::newRow("dollar, quote and backquote") << u"T$a\"m`o"_s;
}

void TstAutostart::tryExecSkipsTheEntryOnceTheProgramIsGone()
{
    // GLib's reader of desktop entries, which GNOME's session uses for autostart, decides.
    const QString gio = QStandardPaths::findExecutable(u"gio"_s);
    if (gio.isEmpty())
        QSKIP("gio is not installed (libglib2.0-bin, ./test.sh installs it)");
    QFETCH(QString, name);
    const QString folder = m_home.filePath(u"prog"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + u'/' + name;
    const QString ran = folder + u"/ran"_s;
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script creates ran beside itself, so the test can tell that the launch reached this very
    // file.
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString path = Autostart::entryPath();
    QVERIFY(Autostart::switchOn(path, program));
    QFile entry(path);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // TryExec is not quoted, so only the string escaping applies and each backslash in the path is
    // doubled.
    const QString tryExec = u"TryExec="_s + QString(program).replace(u"\\"_s, u"\\\\"_s);
    QVERIFY(QString::fromUtf8(entry.readAll()).split(u'\n').contains(tryExec));
    // GLib also skips an entry whose Exec names a missing program, so this shows that the
    // entry is valid and that TryExec names the program, not that TryExec alone is heeded.
    const auto launch = [&] {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(gio, {u"launch"_s, path});
        // A launch counts only if gio ends normally with exit code 0 within ten seconds.
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    };
    QVERIFY(launch());
    QTRY_VERIFY(QFile::exists(ran)); // the entry started exactly this program
    QVERIFY(QFile::remove(ran));

    // The program removed (a purge), the entry stays but is no longer started.
    QVERIFY(QFile::remove(program));
    QVERIFY(!launch());
    // The wait gives a wrongly started program time to create ran before its absence is checked.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(ran));
}

void TstAutostart::hiddenEntryIsOff()
{
    // The desktop's own settings switch an entry off by hiding it.
    const QString path = Autostart::entryPath();
    QVERIFY(Autostart::switchOn(path, u"/usr/bin/TamoTime"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // Written with spaces around the equals sign, which isOn must still read as the Hidden key set
    // to true.
    file.write("Hidden = true\n");
    file.close();
    QVERIFY(!Autostart::isOn(path));
}

void TstAutostart::unwritableFolderFails()
{
    // A file where the autostart folder should be: nothing can be written there.
    const QString config = m_home.filePath(u"cfg"_s);
    QVERIFY(QDir().mkpath(config));
    QFile blocker(config + u"/autostart"_s);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString path = Autostart::entryPath();
    // Neither switching on nor isOn succeeds here, while switchOff still reports success because
    // there is no entry to remove.
    QVERIFY(!Autostart::switchOn(path, u"/usr/bin/TamoTime"_s));
    QVERIFY(!Autostart::isOn(path));
    QVERIFY(Autostart::switchOff(path));
}

QTEST_GUILESS_MAIN(TstAutostart)
#include "tst_autostart.moc"
