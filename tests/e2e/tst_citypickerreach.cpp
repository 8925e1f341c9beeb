// Any city for a clock row, chosen from the keyboard alone in the real TamoTime under Xvfb with
// a window manager, and checked as a screen reader finds it: through the accessibility bus
// (AT-SPI) of a session bus of the test's own, read by a small probe in Python.
#include "programhost.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestCityPickerReach final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keyboardAndScreenReaderChooseACity_data();
    void keyboardAndScreenReaderChooseACity();

private:
    /** The probe's answer (tamotime's accessible objects), or "" when it found nothing. */
    QString probe(const QStringList &args) const;
    /** Presses keys until the focused object's "role<TAB>name" starts with want. */
    bool pressUntilFocus(const Desk &desk, const QString &keys, const QString &want,
                         int most) const;

    XServer m_x;
    QProcess m_windowManager;
    QProcess m_bus;
    QString m_busAddress;
    QTemporaryDir m_dir;
};

void TestCityPickerReach::initTestCase()
{
    if (!XServer::installed())
        QSKIP("Xvfb is not installed (./test.sh installs it)");
    for (const char *tool : {"openbox", "xdotool", "xprop", "dbus-daemon"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("openbox, xdotool, x11-utils and dbus are needed (./test.sh installs them)");
    }
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, u"import pyatspi"_s});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        QSKIP("python3-pyatspi and at-spi2-core are needed (./test.sh installs them)");

    QString why;
    QVERIFY2(m_x.start(&why), qPrintable(why));
    QVERIFY(startWindowManager(m_windowManager, m_x.display()));
    // A session bus of our own; the accessibility bus starts on it when the program asks.
    m_bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    QVERIFY(m_bus.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine() || m_bus.waitForReadyRead(100), 10000);
    m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    QVERIFY(!m_busAddress.isEmpty());
}

void TestCityPickerReach::cleanupTestCase()
{
    for (QProcess *p : {&m_windowManager, &m_bus}) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            p->waitForFinished(5000);
        }
    }
}

QString TestCityPickerReach::probe(const QStringList &args) const
{
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, m_x.display());
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
    env.insert(u"PYTHONIOENCODING"_s, u"utf-8"_s);
    python.setProcessEnvironment(env);
    python.start(u"/usr/bin/python3"_s,
                 QStringList{QStringLiteral(TAMO_A11Y_PROBE), u"tamotime"_s} + args);
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

bool TestCityPickerReach::pressUntilFocus(const Desk &desk, const QString &keys,
                                          const QString &want, int most) const
{
    for (int i = 0; i < most; ++i) {
        desk.key(keys);
        QThread::msleep(250);
        const QString focused = probe({u"focus"_s});
        if (focused.startsWith(want))
            return true;
        qInfo() << keys << "->" << focused;
    }
    return false;
}

void TestCityPickerReach::keyboardAndScreenReaderChooseACity_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("suffix");
    // Kana as an input method hands them over, and the city's name in the Latin alphabet.
    QTest::newRow("hiragana") << u"ぱり"_s << u"パリ、フランス、UTC+"_s
                              << QByteArray("Europe/Paris") << u"/ﾊﾟﾘ"_s;
    QTest::newRow("romaji") << u"Sydney"_s << u"シドニー、オーストラリア、UTC+"_s
                            << QByteArray("Australia/Sydney") << u"/ｼﾄﾞﾆｰ"_s;
}

void TestCityPickerReach::keyboardAndScreenReaderChooseACity()
{
    QFETCH(QString, typed);
    QFETCH(QString, spoken);
    QFETCH(QByteArray, zone);
    QFETCH(QString, suffix);

    const QString folder =
        m_dir.path() + u"/prog-"_s + QString::fromLatin1(QTest::currentDataTag());
    QVERIFY(prepareProgramFolder(folder));
    QProcessEnvironment env;
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
    // Qt serves the accessibility bus without waiting for a screen reader to ask.
    env.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
    QProcess *program = startProgram(this, folder, m_x.display(), env);
    // A failed step leaves no program behind for the next row.
    const auto stop = qScopeGuard([program] {
        if (program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(10000);
        }
    });
    QVERIFY(waitUntilRunning(program));
    const Desk desk(m_x.display());
    const QString main = desk.waitForWindow(u"v1\\.7e"_s);
    QVERIFY(!main.isEmpty());
    desk.xdotool({u"windowactivate"_s, u"--sync"_s, main});
    QTRY_VERIFY_WITH_TIMEOUT(!probe({u"focus"_s}).isEmpty(), 20000);

    // The main window: Tab to the settings picture, Space opens the settings window.
    QVERIFY(pressUntilFocus(desk, u"Tab"_s, u"push button\t設定"_s, 15));
    desk.key(u"space"_s);
    QVERIFY(!desk.waitForWindow(u"^TamoTime"_s).isEmpty());
    // The settings window: Ctrl+Tab to the 時計書式 page, Tab to the button beside 地域.
    QTRY_VERIFY_WITH_TIMEOUT(probe({u"focus"_s}).startsWith(u"page tab list\t"_s), 10000);
    QVERIFY(pressUntilFocus(desk, u"ctrl+Tab"_s, u"page tab list\t時計書式"_s, 8));
    QVERIFY(pressUntilFocus(desk, u"Tab"_s, u"push button\tその他の都市…"_s, 30));
    desk.key(u"space"_s);

    // The picker opens with the keyboard in its search box, which a screen reader names.
    QTRY_VERIFY_WITH_TIMEOUT(probe({u"focus"_s}).startsWith(u"text\t都市の検索"_s), 15000);
    desk.type(typed);
    // xdotool types a character outside the keyboard map by mapping it to a spare key for the
    // moment of the press; a program slow to read the press (a sanitizer build beside other
    // tests) may find the key mapped to the next character already. Such a box is typed again.
    if (!QTest::qWaitFor([&] { return probe({u"typed"_s}) == typed; }, 5000)) {
        desk.key(u"ctrl+a"_s);
        desk.key(u"BackSpace"_s);
        desk.type(typed);
    }
    QTRY_COMPARE_WITH_TIMEOUT(probe({u"typed"_s}), typed, 10000);
    // The found city is the current row, read whole: city, country, offset and summer time.
    QTRY_VERIFY_WITH_TIMEOUT(probe({u"current"_s, u"都市の一覧"_s}).startsWith(spoken), 10000);
    const QString row = probe({u"current"_s, u"都市の一覧"_s}).section(u'\t', 0, 0);
    QVERIFY2(row.contains(u"夏時間 "_s), qPrintable(row));
    QVERIFY(probe({u"labels"_s}).split(u'\n').contains(u"1 件"_s));

    // Return chooses it: the picker closes, the keyboard is back on the button, and the edited
    // row (the upper one in the shipped settings) shows the city's time with its suffix.
    desk.key(u"Return"_s);
    QTRY_VERIFY_WITH_TIMEOUT(probe({u"focus"_s}).startsWith(u"push button\tその他の都市…"_s),
                             10000);
    const auto rowShowsCity = [&] {
        const QStringList labels = probe({u"labels"_s}).split(u'\n');
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QString &label) { return label.endsWith(suffix); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(rowShowsCity(), 10000);

    // The choice is stored where an older copy never reads, and the row's own field stays one
    // of the six cities.
    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(30000));
    QCOMPARE(program->exitCode(), 0);
    QFile ini(folder + u"/TAMOtime.INI"_s);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = ini.readAll().split('\n');
    QVERIFY(lines.size() >= 26);
    QVERIFY2(lines.at(24).contains(zone), lines.at(24).constData());
    const int city = lines.at(2).split(',').value(0).toInt();
    QVERIFY(city >= 0 && city <= 5);
}

QTEST_MAIN(TestCityPickerReach)
#include "tst_citypickerreach.moc"
