// Where the program keeps its data files, and the first start of an installed copy.
#include "datafolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The mode bits, without Qt's "current user" copies of the owner's.
QFile::Permissions mode(const QFile &file)
{
    // Qt reports the current user's bits beside the owner's for a file the user owns; masking them
    // off leaves only the owner, group and other bits for the comparisons below.
    return file.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

// Tests how DataFolder picks the data folder from plain facts, finds the shipped defaults of an
// install, and seeds a data folder from them.
class TestDataFolder final : public QObject
{
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void shippedDefaultsOfAnInstall();
    void seedFillsOnlyWhatIsMissing();
    void seedWithoutDefaultsLeavesTheFolderEmpty();
};

void TestDataFolder::choose_data()
{
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<bool>("settingsBeside");
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("expected");

    const QString home = u"/home/yuki"_s;
    // The build tree that ./run.sh starts: the shipped files were placed beside the program.
    QTest::newRow("build tree") << u"/src/tamotime/build"_s << true << QString()
                                << u"/src/tamotime/build"_s;
    // Settings beside the program keep the data there even when XDG_DATA_HOME is set.
    QTest::newRow("build tree, XDG_DATA_HOME set")
        << u"/src/tamotime/build"_s << true << u"/data/yuki"_s << u"/src/tamotime/build"_s;
    // The facts carry no writability, so a read-only medium with settings beside the program still
    // gets its own folder.
    QTest::newRow("portable copy, read-only medium")
        << u"/media/usb/TamoTime"_s << true << u"/data/yuki"_s << u"/media/usb/TamoTime"_s;
    // An installed copy never uses its bin folder, writable or not.
    QTest::newRow("~/.local install")
        << home + u"/.local/bin"_s << false << QString() << home + u"/.local/share/tamotime"_s;
    QTest::newRow("~/.local install, XDG_DATA_HOME set")
        << home + u"/.local/bin"_s << false << u"/data/yuki"_s << u"/data/yuki/tamotime"_s;
    QTest::newRow("system install")
        << u"/usr/bin"_s << false << QString() << home + u"/.local/share/tamotime"_s;
    // The trailing slash of this XDG_DATA_HOME must not leave a double slash before tamotime.
    QTest::newRow("system install, XDG_DATA_HOME set")
        << u"/usr/bin"_s << false << u"/data/yuki/"_s << u"/data/yuki/tamotime"_s;
    QTest::newRow("/usr/local install")
        << u"/usr/local/bin"_s << false << QString() << home + u"/.local/share/tamotime"_s;
    // A relative XDG_DATA_HOME is invalid and ignored.
    QTest::newRow("relative XDG_DATA_HOME")
        << u"/usr/bin"_s << false << u"data"_s << home + u"/.local/share/tamotime"_s;
}

void TestDataFolder::choose()
{
    QFETCH(QString, executableFolder);
    QFETCH(bool, settingsBeside);
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, expected);
    const DataFolderFacts facts{executableFolder, settingsBeside, xdgDataHome, u"/home/yuki"_s};
    // choose works only on the facts it is given, so no row depends on the real environment or
    // home folder.
    QCOMPARE(DataFolder::choose(facts), expected);
}

void TestDataFolder::shippedDefaultsOfAnInstall()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QVERIFY(QDir().mkpath(prefix.filePath(u"bin"_s)));
    // Without share/tamotime beside bin, shippedFolder finds no shipped folder.
    QCOMPARE(DataFolder::shippedFolder(prefix.filePath(u"bin"_s)), QString());
    QVERIFY(QDir().mkpath(prefix.filePath(u"share/tamotime"_s)));
    QFile ini(prefix.filePath(u"share/tamotime/TAMOtime.INI"_s));
    // An empty TAMOtime.INI is enough for shippedFolder to accept the folder.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.close();
    // The expected path goes through QDir::cleanPath, so shippedFolder must return the cleaned
    // form.
    QCOMPARE(DataFolder::shippedFolder(prefix.filePath(u"bin"_s)),
             QDir::cleanPath(prefix.filePath(u"share/tamotime"_s)));
}

void TestDataFolder::seedFillsOnlyWhatIsMissing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shipped = dir.filePath(u"share/tamotime"_s);
    const QString data = dir.filePath(u"xdg/tamotime"_s);
    QVERIFY(QDir().mkpath(shipped));
    for (const QString &name : DataFolder::fileNames()) {
        QFile f(shipped + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each shipped file holds its own name, so a seeded copy can be told from the user's file.
        f.write("shipped " + name.toLatin1());
    }
    // The user's own page is already there and stays as it is, mode and all.
    QVERIFY(QDir().mkpath(data));
    QFile own(data + u"/memo.dat"_s);
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    // Group read is included so a mode left unchanged differs from the owner-only mode that seeded
    // copies get.
    const auto ownMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(own.setPermissions(ownMode));

    DataFolder::seed(data, shipped);

    for (const QString &name : DataFolder::fileNames()) {
        QFile f(data + u'/' + name);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
        if (name == u"memo.dat"_s) {
            QCOMPARE(f.readAll(), QByteArray("mine"));
            QCOMPARE(mode(f), QFile::Permissions(ownMode));
        } else {
            QCOMPARE(f.readAll(), "shipped " + name.toLatin1());
            // Seeded copies are expected to be owner read and write only.
            QCOMPARE(mode(f), QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

void TestDataFolder::seedWithoutDefaultsLeavesTheFolderEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // With no shipped folder, seed must create nothing, not even the data folder's parent.
    DataFolder::seed(dir.filePath(u"xdg/tamotime"_s), QString());
    QVERIFY(!QFile::exists(dir.filePath(u"xdg"_s)));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
