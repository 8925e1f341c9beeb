// The saving at the end of a run: each file written once for real, whether a user answers its
// failures, nobody does, or the ending turns unattended while a failure is told; and the
// recovery file that keeps what could not be written.
#include "corecontext.h"
#include "endsave.h"
#include "memofile.h"
#include "recoveryfile.h"
#include "settings.h"
#include "settingsfile.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString front = u"1 表のページ\r\n2 二行目"_s;
const QString back = u"裏のページ"_s;

// A program folder whose settings file cannot be written (a folder holds its name, which
// fails for root too); the memo pages can.
struct BrokenSettings : CoreContext
{
    BrokenSettings()
    {
        ctx.settings.replace(defaultSettings());
        ctx.settings.set<&Settings::appFolder>(dir.path());
        QDir(dir.path()).mkdir(u"TAMOtime.INI"_s);
    }
    QString page(int k) const
    {
        QString text;
        if (readMemoFile(file(k == 0 ? u"schedule.dat"_s : u"memo.dat"_s), text))
            return u"<unreadable>"_s;
        return text;
    }
};

} // namespace

class TestEndSave final : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void unattendedEndingAsksNothing();
    void endingTurnsUnattendedWhileAMessageShows_data();
    void endingTurnsUnattendedWhileAMessageShows();
    void closeMessageSaysWhatCancelDoes();
    void recoveryFolder_data();
    void recoveryFolder();
    void recoveryFileHoldsWhatWasNotSaved();

private:
    QTemporaryDir m_state;
};

void TestEndSave::init()
{
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
    RecoveryFile::markTold();
}

void TestEndSave::unattendedEndingAsksNothing()
{
    BrokenSettings c;
    EndSave save(c.ctx, {front, back});
    save.run([] { return false; });
    QCOMPARE(c.platform.messages.size(), 0);
    QCOMPARE(c.platform.beeps, 0);
    QCOMPARE(c.page(0), front);
    QCOMPARE(c.page(1), back);
    const QList<UnsavedFile> unsaved = save.takeUnsaved();
    QCOMPARE(unsaved.size(), 1);
    QCOMPARE(unsaved[0].path, c.file(u"TAMOtime.INI"_s));
    QCOMPARE(unsaved[0].text, settingsFileText(c.ctx.settings.values()));
    QCOMPARE(unsaved[0].failure.number, Failure::accessRefused);
    // Each file is tried once: a later ending finds nothing left to do.
    QVERIFY(QFile::remove(c.file(u"memo.dat"_s)));
    save.run([] { return false; });
    QVERIFY(!QFile::exists(c.file(u"memo.dat"_s)));
    QVERIFY(save.takeUnsaved().isEmpty());
}

void TestEndSave::endingTurnsUnattendedWhileAMessageShows_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("recovered"); // the settings reach the recovery list
    // The user answers Cancel: a choice, kept; nothing goes to the recovery file.
    QTest::newRow("user cancels") << QString() << false;
    // A signal or a logout rejects the message: the answer is not the user's.
    QTest::newRow("signal while the message shows") << u"signal"_s << true;
    // The display goes: the exit-time save runs inside the message, which never returns.
    QTest::newRow("display lost while the message shows") << u"display"_s << true;
}

void TestEndSave::endingTurnsUnattendedWhileAMessageShows()
{
    QFETCH(QString, ending);
    QFETCH(bool, recovered);
    BrokenSettings c;
    bool attended = true;
    EndSave save(c.ctx, {front, back});
    QByteArray memoWhileShown;
    QList<UnsavedFile> unsaved;
    c.platform.whileMessageShows = [&] {
        if (ending.isEmpty())
            return;
        attended = false;
        if (ending == u"display"_s) {
            save.run([] { return false; });
            unsaved = save.takeUnsaved();
            memoWhileShown = c.bytes(u"memo.dat"_s);
        }
    };
    save.run([&] { return attended; });
    unsaved += save.takeUnsaved();

    // One message, the settings file's, and no other after the ending took over.
    QCOMPARE(c.platform.messages.size(), 1);
    QVERIFY(c.platform.messages[0].text.contains(c.file(u"TAMOtime.INI"_s)));
    QCOMPARE(c.platform.messages[0].buttons, MsgButtons::RetryCancel);
    // Both pages are written, and by the run inside the message when the display went.
    QCOMPARE(c.page(0), front);
    QCOMPARE(c.page(1), back);
    if (ending == u"display"_s)
        QCOMPARE(memoWhileShown, c.bytes(u"memo.dat"_s));
    QCOMPARE(unsaved.size(), recovered ? 1 : 0);
    if (recovered)
        QCOMPARE(unsaved[0].text, settingsFileText(c.ctx.settings.values()));
}

void TestEndSave::closeMessageSaysWhatCancelDoes()
{
    BrokenSettings c;
    saveSettings(c.ctx, {front, back});
    QCOMPARE(c.platform.messages.size(), 1);
    const QString &text = c.platform.messages[0].text;
    // The window is closing: nothing written stays on the screen.
    QVERIFY2(!text.contains(u"画面に残って"_s), qPrintable(text));
    QVERIFY2(text.contains(u"保存しないまま終了します"_s), qPrintable(text));
}

void TestEndSave::recoveryFolder_data()
{
    QTest::addColumn<QString>("xdgStateHome");
    QTest::addColumn<QString>("expected"); // "~" stands for HOME
    QTest::newRow("XDG_STATE_HOME") << u"/srv/state"_s << u"/srv/state/tamotime"_s;
    QTest::newRow("unset") << QString() << u"~/.local/state/tamotime"_s;
    QTest::newRow("relative, so ignored") << u"state"_s << u"~/.local/state/tamotime"_s;
}

void TestEndSave::recoveryFolder()
{
    QFETCH(QString, xdgStateHome);
    QFETCH(QString, expected);
    if (xdgStateHome.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", QFile::encodeName(xdgStateHome));
    QCOMPARE(RecoveryFile::folder(), expected.replace(u'~', QDir::homePath()));
}

void TestEndSave::recoveryFileHoldsWhatWasNotSaved()
{
    const QDateTime now(QDate(2026, 12, 13), QTime(5, 12, 40));
    const QList<UnsavedFile> files{
        {u"/data/TAMOtime.INI"_s, u"1,2,3\r\n4,5\r\n"_s, {Failure::diskFull, u"No space"_s}},
        {u"/data/schedule.dat"_s, u"13 予定\r\n14 次"_s, {Failure::accessRefused, QString()}}};
    const QString first = RecoveryFile::write(files, now);
    const QString second = RecoveryFile::write(files.mid(1), now);
    const QString folder = m_state.path() + u"/tamotime/"_s;
    QCOMPARE(first, folder + u"unsaved-20261213-0512.txt"_s);
    QCOMPARE(second, folder + u"unsaved-20261213-0512-2.txt"_s);

    QFile file(first);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString &part :
         {u"/data/TAMOtime.INI"_s, u"ディスクの空き容量が足りません"_s, u"1,2,3\r\n4,5\r\n"_s,
          u"/data/schedule.dat"_s, u"13 予定\r\n14 次\r\n"_s})
        QVERIFY2(text.contains(part), qPrintable(part));
    QCOMPARE(QFileInfo(first).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFileDevice::Permissions());

    // Told once at the next start.
    QCOMPARE(RecoveryFile::untold(), (QStringList{first, second}));
    QVERIFY(RecoveryFile::notice(RecoveryFile::untold()).contains(first));
    RecoveryFile::markTold();
    QCOMPARE(RecoveryFile::untold(), QStringList());
    QVERIFY(QFile::exists(first));
}

QTEST_GUILESS_MAIN(TestEndSave)
#include "tst_endsave.moc"
