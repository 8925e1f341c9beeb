// Whole sessions: the main window starts on the shipped files, the user does one thing,
// the window closes and saves; the next session starts on what it saved.
#include "configfixture.h"
#include "controls.h"
#include "storedfont.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// These files are copied from the source tree's data folder into each row's fresh folder before
// the first session.
const QStringList dataFiles{u"TAMOtime.INI"_s, u"kakugen.txt"_s, u"holiday.txt"_s,
                            u"schedule.dat"_s, u"memo.dat"_s};

// Splits at '\n' only, so each line keeps any trailing CR. A file that cannot be opened gives an
// empty list, and value(0) on that list gives an empty array.
QList<QByteArray> iniLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().split('\n');
}

enum class Action { OpenSettings, FoldAndUnfold };

} // namespace

// Registered so that Action can be used as a QTest data column.
Q_DECLARE_METATYPE(Action)

class TstSessions final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installJapaneseFontSubstitutes(); }
    void heightKeptOverSessions_data();
    void heightKeptOverSessions();

private:
    /** One session: start on the folder's files, act, close (which saves). */
    void session(const QString &folder, Action action);
};

void TstSessions::session(const QString &folder, Action action)
{
    FakePlatform platform;
    platform.folder = folder;
    AppContext ctx(platform);
    SettingsTestCompanions companions;
    QPointer<ConfigWindow> config;
    TimeMain main(ctx, companions);
    // The settings window is created on first request and linked back to this main window. The
    // QPointer becomes null if the window is deleted, so a deleted window would be built again.
    companions.makeSettings = [&]() -> QWidget * {
        if (!config) {
            SettingsLinks links;
            links.main = &main;
            config = new ConfigWindow(ctx, std::move(links));
        }
        return config;
    };
    main.startUp();
    // A left click on Command1 opens the settings window. A right press folds the panels
    // (panelsExpanded 0), and a second right press unfolds them (1).
    if (action == Action::OpenSettings) {
        QTest::mouseClick(control<QPushButton>(main, "Command1"), Qt::LeftButton);
        QVERIFY(config && config->isVisible());
    } else {
        QTest::mousePress(control<QPushButton>(main, "Command1"), Qt::RightButton);
        QCOMPARE(ctx.state.panelsExpanded, 0);
        QTest::mousePress(control<QPushButton>(main, "Command1"), Qt::RightButton);
        QCOMPARE(ctx.state.panelsExpanded, 1);
    }
    // Closing the main window saves the settings to the folder. The settings window is then
    // deleted here, because nothing else owns it.
    main.close();
    ctx.state.ending = true;
    delete config.data();
}

void TstSessions::heightKeptOverSessions_data()
{
    QTest::addColumn<QByteArray>("panels"); // the first two fields of line 2
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("heightIsTheUsers"); // false: the content decides the height
    QTest::newRow("word panel and memo, settings opened")
        << QByteArray("1,1") << Action::OpenSettings << true;
    QTest::newRow("word panel and memo, folded and unfolded")
        << QByteArray("1,1") << Action::FoldAndUnfold << true;
    QTest::newRow("memo only, settings opened")
        << QByteArray("0,1") << Action::OpenSettings << true;
    QTest::newRow("memo only, folded and unfolded")
        << QByteArray("0,1") << Action::FoldAndUnfold << true;
    QTest::newRow("word panel only, settings opened")
        << QByteArray("1,0") << Action::OpenSettings << false;
    QTest::newRow("word panel only, folded and unfolded")
        << QByteArray("1,0") << Action::FoldAndUnfold << false;
}

void TstSessions::heightKeptOverSessions()
{
    QFETCH(QByteArray, panels);
    QFETCH(Action, action);
    QFETCH(bool, heightIsTheUsers);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // TAMO_SOURCE_DIR must name the source tree; if it does not, the copy fails and QVERIFY2 names
    // the missing file.
    const QString source = qEnvironmentVariable("TAMO_SOURCE_DIR") + u"/data/"_s;
    for (const QString &name : dataFiles)
        QVERIFY2(QFile::copy(source + name, dir.filePath(name)), qPrintable(name));
    const QString ini = dir.filePath(u"TAMOtime.INI"_s);
    QList<QByteArray> lines = iniLines(ini);
    QCOMPARE(lines.size(), 28); // 27 lines and the empty rest after the last CR LF
    lines[1] = panels + lines[1].mid(3);
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join('\n'));
    }
    // The first line as shipped is the reference for each session's saved first line.
    const QByteArray shipped = lines[0];

    QList<QByteArray> stored;
    // A failed check inside session returns only from session, so currentTestFailed stops the
    // loop. Otherwise each of the three sessions starts on what the one before it saved.
    for (int i = 0; i < 3; ++i) {
        session(dir.path(), action);
        if (QTest::currentTestFailed())
            return;
        stored << iniLines(ini).value(0);
    }
    // The place and the width stay; the height stays as read, or as the content first fits it.
    if (heightIsTheUsers)
        QCOMPARE(stored[0], shipped);
    else
        QCOMPARE(stored[0].left(stored[0].lastIndexOf(',')),
                 shipped.left(shipped.lastIndexOf(',')));
    // Later sessions must save exactly what the first one saved, so the stored line settles after
    // a single session.
    QCOMPARE(stored[1], stored[0]);
    QCOMPARE(stored[2], stored[0]);
}

QTEST_MAIN(TstSessions)
#include "tst_sessions.moc"
