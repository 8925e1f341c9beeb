/*
 * Benchmarks the main clock window on the offscreen display. initTestCase copies the shipped data
 * files into a temporary folder, points a FakePlatform with a fixed clock at that folder, then
 * builds the context and the window and starts it, so every benchmark works on the same running
 * window. The three benchmarks measure the panel text alone, a whole one-second tick, and the
 * layout that a change of row count runs.
 */
#include "appcontext.h"
#include "clockrow.h"
#include "companions.h"
#include "controls.h"
#include "fakeplatform.h"
#include "greeting.h"
#include "secondtick.h"
#include "storedfont.h"
#include "timemain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/** The other windows are not part of what is measured. */
class NoCompanions final : public CompanionWindows
{
public:
    // All three companion windows are one placeholder widget, and the calls that would compute or
    // close do nothing, so only the main window's work is timed.
    QWidget *settingsWindow() override { return &m_window; }
    QWidget *calendarWindow() override { return &m_window; }
    QWidget *bioWindow() override { return &m_window; }
    void bioCalc() override {}
    void closeAll() override {}

private:
    QWidget m_window;
};

} // namespace

class BenchClock final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void panelTextOfOneTick();
    void wholeClockTick();
    void mainLayout();

private:
    // Members are destroyed in reverse order, so the window goes before the context and platform
    // it was given by reference, and the temporary folder goes last.
    QTemporaryDir m_dir;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_ctx;
    std::unique_ptr<NoCompanions> m_companions;
    std::unique_ptr<TimeMain> m_main;
};

void BenchClock::initTestCase()
{
    installJapaneseFontSubstitutes();
    // The window runs on the shipped files, like the program after installation.
    QString source = qEnvironmentVariable("TAMO_SOURCE_DIR");
    // Without TAMO_SOURCE_DIR the directory above this source file is taken, and its data folder
    // supplies the files.
    if (source.isEmpty())
        source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath(u".."_s);
    const QString shipped = source + u"/data"_s;
    for (const QString &name :
         {u"TAMOtime.INI"_s, u"kakugen.txt"_s, u"holiday.txt"_s, u"schedule.dat"_s, u"memo.dat"_s})
        QFile::copy(shipped + u'/' + name, m_dir.filePath(name));
    m_platform = std::make_unique<FakePlatform>();
    m_platform->folder = QDir::toNativeSeparators(m_dir.path());
    // A fixed start time makes every run format the same seconds; wholeClockTick moves this clock
    // on by one second each iteration.
    m_platform->clock = QDateTime(QDate(2001, 10, 8), QTime(13, 5, 9));
    m_ctx = std::make_unique<AppContext>(*m_platform);
    m_companions = std::make_unique<NoCompanions>();
    m_main = std::make_unique<TimeMain>(*m_ctx, *m_companions);
    m_main->startUp();
    QVERIFY(m_main->isVisible());
}

void BenchClock::cleanupTestCase()
{
    m_main.reset();
}

void BenchClock::panelTextOfOneTick()
{
    const QString word = m_ctx->todaysWord.toText();
    // It starts at the platform clock's moment and advances a second per iteration, so each call
    // builds the text for a new second; the summed length keeps the result in use.
    QDateTime now(QDate(2001, 10, 8), QTime(13, 5, 9));
    qsizetype total = 0;
    QBENCHMARK
    {
        total += panelText(now, word).size();
        now = now.addSecs(1);
    }
    QVERIFY(total > 0);
}

void BenchClock::wholeClockTick()
{
    // Each tick a new second: three captions change, the panel text is built and compared,
    // and the changed rows are painted.
    QBENCHMARK
    {
        m_platform->clock = m_platform->clock.addSecs(1);
        m_main->findChild<SecondTick *>()->fire();
        QCoreApplication::processEvents();
    }
    // After the ticks, the first row's caption must still show minutes.
    QVERIFY(control<ClockRow>(m_main, "Label1", 0)->text().contains(u"分"_s));
}

void BenchClock::mainLayout()
{
    // The whole layout, as a change of the row count on the settings window runs it.
    SettingsModel &model = m_ctx->settings;
    const Value rows = model.values().clockRows;
    // The count toggles between 2 and 3 so each set is a real change; from 3 the sets run 2, 3, 2
    // and so on, and the stored value is put back afterwards.
    int other = rows.toInt() == 3 ? 2 : 3;
    QBENCHMARK
    {
        model.set<&Settings::clockRows>(Value(other));
        other = other == 3 ? 2 : 3;
    }
    model.set<&Settings::clockRows>(rows);
    QVERIFY(control<ClockRow>(m_main, "Label1", 0)->height() > 0);
}

int main(int argc, char *argv[])
{
    // Offscreen unless the caller chose a platform, so the benchmark needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchClock bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_clock.moc"
