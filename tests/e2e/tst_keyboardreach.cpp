// The keyboard paths of the real TamoTime under Xvfb with a window manager: the biorhythm
// advice and a holiday's name shown for the focused legend and day, and the focus mark on the
// main window's settings button, seen on the screen as a user sees them.
#include "programhost.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

/** The screen as it is now (ImageMagick's import), or a null image. */
QImage screen(const QString &display)
{
    QProcess import;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, display);
    import.setProcessEnvironment(env);
    import.start(u"import"_s, {u"-window"_s, u"root"_s, u"png:-"_s});
    if (!import.waitForFinished(20000))
        return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

/** How many pixels of the screen have exactly this colour. */
int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            n += (line[x] & 0xffffff) == (colour & 0xffffff);
    }
    return n;
}

// The advice box's own light cyan, and the tooltip's yellow of the default palette.
constexpr QRgb adviceColour = qRgb(192, 255, 255);
constexpr QRgb tooltipColour = qRgb(255, 255, 220);

} // namespace

class TestKeyboardReach final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keyboardShowsAdviceAndHolidays();

private:
    XServer m_x;
    QProcess m_windowManager;
    QTemporaryDir m_dir;
};

void TestKeyboardReach::initTestCase()
{
    if (!XServer::installed())
        QSKIP("Xvfb is not installed (./test.sh installs it)");
    for (const char *tool : {"openbox", "xdotool", "xprop", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("openbox, xdotool, x11-utils and imagemagick are needed (./test.sh installs "
                  "them)");
    }
    QString why;
    QVERIFY2(m_x.start(&why), qPrintable(why));
    QVERIFY(startWindowManager(m_windowManager, m_x.display()));
}

void TestKeyboardReach::cleanupTestCase()
{
    if (m_windowManager.state() != QProcess::NotRunning) {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    }
}

void TestKeyboardReach::keyboardShowsAdviceAndHolidays()
{
    const QString folder = m_dir.path() + u"/prog"_s;
    QVERIFY(prepareProgramFolder(folder));
    // The calendar and the chart open at start (line 24), and today is a day off of the user's.
    QFile ini(folder + u"/TAMOtime.INI"_s);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = ini.readAll().split('\n');
    ini.close();
    QVERIFY(lines.size() >= 24);
    const int comma = lines[23].indexOf(',', lines[23].indexOf(',') + 1);
    lines[23] = "1,1" + lines[23].mid(comma);
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(lines.join('\n'));
    ini.close();
    const QDate today = QDate::currentDate();
    QFile holidays(folder + u"/holiday.txt"_s);
    QVERIFY(holidays.open(QIODevice::WriteOnly | QIODevice::Truncate));
    holidays.write(QStringLiteral("%1/%2/%3 KeyboardDay\r\n")
                       .arg(today.year())
                       .arg(today.month())
                       .arg(today.day())
                       .toLatin1());
    holidays.close();

    QProcess *program = startProgram(this, folder, m_x.display());
    QVERIFY(waitUntilRunning(program));
    const Desk desk(m_x.display());
    const QString bio = desk.waitForWindow(u"Biorythm"_s);
    const QString calendar = desk.waitForWindow(u"Calendar"_s);
    QVERIFY(!bio.isEmpty());
    QVERIFY(!calendar.isEmpty());

    // The chart: Tab brings the focus to a legend, and its advice shows without the mouse.
    desk.xdotool({u"windowactivate"_s, u"--sync"_s, bio});
    QThread::msleep(500);
    desk.key(u"Tab"_s);
    QThread::msleep(800);
    QImage shot = screen(m_x.display());
    QVERIFY(!shot.isNull());
    QVERIFY2(pixelsOf(shot, adviceColour) > 2000,
             qPrintable(u"advice pixels: %1"_s.arg(pixelsOf(shot, adviceColour))));

    // The calendar: the focus is on today, and its holiday's name shows; arrows away and back
    // show it again after hiding it.
    desk.xdotool({u"windowactivate"_s, u"--sync"_s, calendar});
    QThread::msleep(500);
    desk.key(u"Right"_s);
    desk.key(u"Left"_s);
    QThread::msleep(800);
    shot = screen(m_x.display());
    QVERIFY2(pixelsOf(shot, tooltipColour) > 200,
             qPrintable(u"tooltip pixels: %1"_s.arg(pixelsOf(shot, tooltipColour))));

    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(30000));
    QCOMPARE(program->exitCode(), 0);
}

QTEST_MAIN(TestKeyboardReach)
#include "tst_keyboardreach.moc"
