// The limits every data file is read within, and the modes of the files the program writes.
#include "corefiles.h"
#include "fileio.h"
#include "smallfs.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the permission bits together with setuid, setgid and sticky. When stat fails it returns
// 07777, a mode no test expects, so a missing file fails the comparison instead of passing it.
mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 07777;
    return st.st_mode & 07777;
}

// Sets the umask for one scope.
class Umask
{
public:
    // umask returns the mask it replaces, and the destructor puts it back. Copying is deleted so
    // the old mask is restored only once.
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }
    Umask(const Umask &) = delete;
    Umask &operator=(const Umask &) = delete;

private:
    mode_t m_old;
};

// Every name under root, links not followed, as paths relative to root.
QStringList namesUnder(const QString &root)
{
    QStringList names;
    // Without FollowSymlinks the iterator does not descend through linked folders, so each entry
    // is listed once, under its real folder.
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(root).relativeFilePath(it.next());
    // Only a top-level entry named filler is dropped; sorting makes two listings comparable
    // whatever order the iterator used.
    names.removeAll(u"filler"_s);
    names.sort();
    return names;
}

// A link's target as stored.
QString storedLink(const QString &path)
{
    // readlink adds no terminating NUL, so the returned count sets the length. A failure or an
    // empty result gives an empty string.
    char text[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return n > 0 ? QFile::decodeName(QByteArray(text, int(n))) : QString();
}

} // namespace

// FileLimits must be a registered metatype to serve as a QTest column in largerFileIsNotRead_data.
Q_DECLARE_METATYPE(FileLimits)

class TestFileIo : public QObject
{
    Q_OBJECT
private slots:
    void lineLimits_data();
    void lineLimits();
    void largerFileIsNotRead_data();
    void largerFileIsNotRead();
    void noTextIsRefused_data();
    void noTextIsRefused();
    void newFilesArePrivate_data();
    void newFilesArePrivate();
    void existingFilesKeepTheirMode_data();
    void existingFilesKeepTheirMode();
    void symbolicLinksAreFollowed();
    void linksResolveFromTheirRealFolder_data();
    void linksResolveFromTheirRealFolder();
};

void TestFileIo::lineLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason"); // "" when within the limits
    // The reasons show that FileLimits{100, 3, 5} in lineLimits allows three lines of at most five
    // characters each.
    const QString tooMany = u"行が多すぎます（3 行まで読み込めます）"_s;
    const QString tooLong = u"長すぎる行があります（1 行 5 文字まで読み込めます）"_s;
    QTest::newRow("three lines of five") << u"12345\r\n12345\r\n12345"_s << QString();
    // A final line end closes the third line instead of starting a fourth, so this text is within
    // the limit.
    QTest::newRow("a last line end adds no line") << u"1\r\n2\r\n3\r\n"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("four CR LF lines") << u"1\r\n2\r\n3\r\n4"_s << tooMany;
    QTest::newRow("four lone LF lines") << u"1\n2\n3\n4"_s << tooMany;
    QTest::newRow("four lone CR lines") << u"1\r2\r3\r4"_s << tooMany;
    // Each line end closes one empty line, which gives four lines, one too many.
    QTest::newRow("four empty lines") << u"\r\n\r\n\r\n\r\n"_s << tooMany;
    QTest::newRow("six characters in the middle") << u"1\r\n123456\r\n3"_s << tooLong;
    QTest::newRow("six characters at the end, no line end") << u"1\r\n123456"_s << tooLong;
}

void TestFileIo::lineLimits()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const std::optional<FileFailure> failure = checkLineLimits(text, FileLimits{100, 3, 5});
    QCOMPARE(failure.has_value(), !reason.isEmpty());
    if (failure) {
        QCOMPARE(failure->number, Failure::tooLarge);
        QCOMPARE(failureReason(*failure), reason);
    }
}

void TestFileIo::largerFileIsNotRead_data()
{
    QTest::addColumn<FileLimits>("limits");
    QTest::addColumn<QString>("reason");
    QTest::newRow("settings file")
        << Limits::settingsFile << u"ファイルが大きすぎます（64 KB まで読み込めます）"_s;
    QTest::newRow("holiday file") << Limits::holidayFile
                                  << u"ファイルが大きすぎます（256 KB まで読み込めます）"_s;
    QTest::newRow("memo page") << Limits::memoPage
                               << u"ファイルが大きすぎます（4 MB まで読み込めます）"_s;
}

void TestFileIo::largerFileIsNotRead()
{
    QFETCH(FileLimits, limits);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.txt"_s);
    QVERIFY(CoreFiles::writeBytes(path, "\"x\"\r\n"));
    // The file is padded with zero bytes up to exactly the limit. That file may still be refused
    // as not text, so the check only rules out tooLarge.
    QVERIFY(QFile::resize(path, limits.maxBytes)); // sparse: no disk space taken
    QString text;
    const std::optional<FileFailure> atLimit = readFileText(path, text, limits);
    QVERIFY(!atLimit || atLimit->number != Failure::tooLarge);
    QVERIFY(QFile::resize(path, limits.maxBytes + 1));
    // The output is seeded with text so the test can check that a refused read empties it instead
    // of leaving old contents.
    text = u"stale"_s;
    const std::optional<FileFailure> failure = readFileText(path, text, limits);
    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, Failure::tooLarge);
    QCOMPARE(failureReason(*failure), reason);
    QVERIFY(text.isEmpty());
    // The message names the file, the limit, and says the file was left alone.
    const QString told = readFailureText(path, *failure);
    QVERIFY(told.contains(path));
    QVERIFY(told.contains(reason));
    QVERIFY(told.contains(u"ファイルには手を加えていません。"_s));
    // The file is left untouched: its size is still one byte over the limit.
    QCOMPARE(QFileInfo(path).size(), limits.maxBytes + 1);
}

void TestFileIo::noTextIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a NUL byte in CP932") << QByteArray("\"a\0b\"\r\n", 7) << true;
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << true;
    // UTF-16 without a byte order mark has a zero byte in every character, yet it decodes to the
    // same five characters and must not be taken for binary data.
    QTest::newRow("UTF-16 holds NUL bytes but no NUL character")
        << QByteArray("\"\0a\0\"\0\r\0\n\0", 10) << false;
}

void TestFileIo::noTextIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.dat"_s);
    QVERIFY(CoreFiles::writeBytes(path, bytes));
    QString text;
    const std::optional<FileFailure> failure = readFileText(path, text, Limits::memoPage);
    QCOMPARE(failure.has_value(), refused);
    if (failure)
        QCOMPARE(failure->number, Failure::notText);
    else
        QCOMPARE(text, u"\"a\"\r\n"_s);
}

// A new file must come out as 0600 whatever the umask, whether 000 lets everything through or 077
// masks everything.
void TestFileIo::newFilesArePrivate_data()
{
    QTest::addColumn<int>("umask");
    QTest::newRow("umask 000") << 0;
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 077") << 077;
}

void TestFileIo::newFilesArePrivate()
{
    QFETCH(int, umask);
    QTemporaryDir dir;
    // Only the permission bits are passed to umask.
    const Umask mask(mode_t(umask & 0777));
    const QString path = dir.filePath(u"new.dat"_s);
    QVERIFY(!writeFileText(path, u"\"新\"\r\n"_s));
    QCOMPARE(modeOf(path), mode_t(0600));
}

// Rewriting an existing file keeps its mode, even 0666, which a freshly created file under the 022
// umask set below could not get.
void TestFileIo::existingFilesKeepTheirMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0644") << 0644;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0666 as the user left it") << 0666;
    QTest::newRow("0600") << 0600;
}

void TestFileIo::existingFilesKeepTheirMode()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    const Umask mask(022);
    const QString path = dir.filePath(u"old.dat"_s);
    QVERIFY(CoreFiles::writeBytes(path, "\"old\"\r\n"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    QVERIFY(!writeFileText(path, u"\"new\"\r\n"_s));
    QCOMPARE(CoreFiles::readBytes(path), QByteArray("\"new\"\r\n"));
    QCOMPARE(modeOf(path), mode_t(mode));
}

void TestFileIo::symbolicLinksAreFollowed()
{
    QTemporaryDir dir;
    // With umask 0 nothing masks the mode, so the 0640 that survives must come from the target
    // file itself.
    const Umask mask(0);
    const QString target = dir.filePath(u"synced/page.dat"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"synced"_s));
    QVERIFY(CoreFiles::writeBytes(target, "\"old\"\r\n"));
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = dir.filePath(u"page.dat"_s);
    QVERIFY(QFile::link(target, link));
    QVERIFY(!writeFileText(link, u"\"new\"\r\n"_s));
    // The write must go through the link to its target, not swap the link for a regular file.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(CoreFiles::readBytes(target), QByteArray("\"new\"\r\n"));
    QCOMPARE(modeOf(target), mode_t(0640));
}

void TestFileIo::linksResolveFromTheirRealFolder_data()
{
    // The data folder home/data is itself a link to store/data, where memo.dat is a link; seen
    // from the link's path, "../real" is home/real, a folder that is there too.
    QTest::addColumn<QString>("link");   // memo.dat's target; "@" stands for the file system
    QTest::addColumn<QString>("target"); // the file written, "" when the save must fail
    QTest::newRow("relative link in a linked data folder")
        << u"../real/memo-target.dat"_s << u"store/real/memo-target.dat"_s;
    QTest::newRow("absolute link")
        << u"@/store/real/memo-target.dat"_s << u"store/real/memo-target.dat"_s;
    QTest::newRow("chain of relative links through another linked folder")
        << u"../../home/chain/hop.dat"_s << u"store/real/memo-target.dat"_s;
    QTest::newRow("link into a missing folder") << u"../missing/memo-target.dat"_s << QString();
}

void TestFileIo::linksResolveFromTheirRealFolder()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    // QSKIP ends the test here when no file system could be mounted.
    SmallFileSystem fs(1024);
    if (!fs.mounted())
        QSKIP(SmallFileSystem::skipReason());
    const QString root = fs.path();
    QDir dir(root);
    // The layout is store/data and store/real, with home/data and home/chain as links to them, and
    // store/real/hop.dat as a relative link to memo-target.dat.
    for (const QString &folder : {u"store/data"_s, u"store/real"_s, u"home/real"_s})
        QVERIFY(dir.mkpath(folder));
    QVERIFY(QFile::link(root + u"/store/data"_s, root + u"/home/data"_s));
    QVERIFY(QFile::link(root + u"/store/real"_s, root + u"/home/chain"_s));
    QVERIFY(QFile::link(u"memo-target.dat"_s, root + u"/store/real/hop.dat"_s));
    const QByteArray old = "\"old\"\r\n";
    QVERIFY(CoreFiles::writeBytes(root + u"/store/real/memo-target.dat"_s, old));
    // '@' becomes the mount point, so the absolute row links to the real path.
    const QString linkText = QString(link).replace(u'@', root);
    QVERIFY(QFile::link(linkText, root + u"/store/data/memo.dat"_s));
    // The snapshot is taken before anything is written, so any stray file shows up in the
    // comparison.
    const QStringList before = namesUnder(root);
    const QString path = root + u"/home/data/memo.dat"_s;

    // keepCopyAside runs first, as it would before a save, so the test can check what it kept next
    // to the link.
    const std::optional<FileFailure> kept = keepCopyAside(path);
    const std::optional<FileFailure> failure = writeFileText(path, u"\"new\"\r\n"_s);

    // The link stays as it was, whatever happened.
    QCOMPARE(storedLink(root + u"/store/data/memo.dat"_s), linkText);
    if (target.isEmpty()) {
        QVERIFY(!kept); // nothing there to keep
        QVERIFY(failure);
        QCOMPARE(failure->number, Failure::linkTargetMissing);
        // The message names the path the user chose and also where the link leads, resolved from
        // store/data, the folder the link really lives in.
        const QString told = saveFailureText(path, *failure);
        QVERIFY2(told.contains(path) && told.contains(root + u"/store/missing/memo-target.dat"_s),
                 qPrintable(told));
        QCOMPARE(namesUnder(root), before);
        return;
    }
    QVERIFY2(!kept, qPrintable(kept ? kept->description : QString()));
    QVERIFY2(!failure, qPrintable(failure ? failureReason(*failure) : QString()));
    QCOMPARE(CoreFiles::readBytes(root + u'/' + target), QByteArray("\"new\"\r\n"));
    // The copy kept aside is the file as it was, not a second link to the new one.
    QVERIFY(!QFileInfo(root + u"/store/data/memo.dat.bak"_s).isSymLink());
    QCOMPARE(CoreFiles::readBytes(root + u"/store/data/memo.dat.bak"_s), old);
    // No stray file where a lexical ".." would have led, no temporary file left behind.
    QStringList expected = QStringList(before) << u"store/data/memo.dat.bak"_s;
    expected.sort();
    QCOMPARE(namesUnder(root), expected);
}

QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_fileio.moc"
