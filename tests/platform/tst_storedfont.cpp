// Fonts from stored names: the Windows Japanese names draw with an installed family, asked for
// by the name Qt's font database knows, so Qt never searches fontconfig's fallbacks for them.
#include "storedfont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStoredFont final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installJapaneseFontSubstitutes(); }
    void windowsNamesAskForTheFamilyThatDraws_data();
    void windowsNamesAskForTheFamilyThatDraws();
    void namesWithoutAnInstalledFamilyStayAsStored_data();
    void namesWithoutAnInstalledFamilyStayAsStored();
    void sizesAndFlags();
};

void TestStoredFont::windowsNamesAskForTheFamilyThatDraws_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("proportional gothic") << u"ＭＳ Ｐゴシック"_s;
    QTest::newRow("fixed-pitch gothic") << u"ＭＳ ゴシック"_s;
    QTest::newRow("mincho") << u"ＭＳ 明朝"_s;
    QTest::newRow("proportional mincho") << u"ＭＳ Ｐ明朝"_s;
    QTest::newRow("English spelling") << u"MS PGothic"_s;
    QTest::newRow("UI gothic") << u"ＭＳ ＵＩゴシック"_s;
    QTest::newRow("no name: the proportional gothic") << QString();
}

void TestStoredFont::windowsNamesAskForTheFamilyThatDraws()
{
    QFETCH(QString, name);
    const QFont font = storedFont(name, 12);
    const QString drawn = QFontInfo(font).family();
    // The family asked for is the one drawn: Qt found it at once, with no fallback search.
    QCOMPARE(font.family(), drawn);
    QVERIFY2(QFontDatabase::families().contains(drawn), qPrintable(drawn));
    const QString expected = qEnvironmentVariable("TAMO_EXPECT_FONT").section(u' ', 0, 0);
    if (!expected.isEmpty())
        QVERIFY2(drawn.startsWith(expected), qPrintable(drawn));
    else if (!QFontDatabase::families().contains(u"IPA Pゴシック"_s) &&
             !QFontDatabase::families().contains(u"IPAPGothic"_s))
        QSKIP("the IPA fonts are not installed (scripts/packages.sh installs them)");
    else
        QVERIFY2(drawn.startsWith(u"IPA"_s), qPrintable(drawn));
}

void TestStoredFont::namesWithoutAnInstalledFamilyStayAsStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("unknown family") << u"Tamo No Such Family"_s;
    QTest::newRow("unknown Japanese name") << u"ＨＧ創英角ポップ体"_s;
}

void TestStoredFont::namesWithoutAnInstalledFamilyStayAsStored()
{
    QFETCH(QString, name);
    // Qt's own fallbacks choose the face; the name is kept as it was stored.
    QCOMPARE(storedFont(name, 12).family(), name);
}

void TestStoredFont::sizesAndFlags()
{
    const QFont font = storedFont(u"ＭＳ ゴシック"_s, 20.25, true, true);
    QCOMPARE(font.pointSizeF(), 20.25);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QCOMPARE(storedFont(u"ＭＳ ゴシック"_s, 0).pointSizeF(), 1.0);
    QCOMPARE(storedFont(u"ＭＳ ゴシック"_s, 9000).pointSizeF(), 500.0);
    // The same name resolves to the same family every time.
    QCOMPARE(storedFont(u"ＭＳ ゴシック"_s, 9).family(), font.family());
}

QTEST_MAIN(TestStoredFont)
#include "tst_storedfont.moc"
