// Which encoding a data file's bytes are read in, and how texts are written back.
#include "corefiles.h"
#include "textcodec.h"

#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;
using TextCodec::Encoding;

// Needed so Encoding can be a QTest data column.
Q_DECLARE_METATYPE(TextCodec::Encoding)

namespace {

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

QByteArray utf16(const QString &text, bool littleEndian, bool bom)
{
    // WriteBom puts the byte order mark first; Default writes none.
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           bom ? QStringConverter::Flag::WriteBom
                               : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// A schedule page as a Linux editor saves it: UTF-8, LF line ends, no BOM.
const QString linuxPage = u"\"10月の予定\n1 月初め\n8 会議 (10時〜)\n15 旅行\"\n"_s;

} // namespace

class TestEncodings : public QObject
{
    Q_OBJECT
private slots:
    void detects_data();
    void detects();
    void invalidBytesAreMarked_data();
    void invalidBytesAreMarked();
    void writesCp932Unless_data();
    void writesCp932Unless();
    void theWholeFileDecides();
};

void TestEncodings::detects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    // Backslash and tilde stay as they are in ASCII.
    QTest::newRow("ASCII") << QByteArray("1,\"a\\b~\"\r\n") << Encoding::Ascii
                           << u"1,\"a\\b~\"\r\n"_s;
    // An empty file counts as ASCII.
    QTest::newRow("empty") << QByteArray() << Encoding::Ascii << QString();
    QTest::newRow("CP932 kanji") << CoreFiles::cp932(u"\"日本の予定\"\r\n"_s) << Encoding::Cp932
                                 << u"\"日本の予定\"\r\n"_s;
    // C3 BD is also "ý" in UTF-8: two bytes of half-width katakana stay CP932.
    QTest::newRow("CP932 half-width katakana that is valid UTF-8")
        << QByteArray("\"\xc3\xbd\"\r\n") << Encoding::Cp932 << u"\"ﾃｽ\"\r\n"_s;
    // Half-width katakana among ASCII stays CP932.
    QTest::newRow("CP932 katakana word among ASCII")
        << CoreFiles::cp932(u"15 ﾃｽﾄ ﾃﾞｰﾀ ﾁｪｯｸ\r\n"_s) << Encoding::Cp932
        << u"15 ﾃｽﾄ ﾃﾞｰﾀ ﾁｪｯｸ\r\n"_s;
    QTest::newRow("UTF-8 from a Linux editor") << utf8(linuxPage) << Encoding::Utf8 << linuxPage;
    // "日本" in UTF-8 is also valid CP932 ("譌･譛ｬ"): a short UTF-8 Japanese word.
    QTest::newRow("UTF-8 short word that is valid CP932")
        << utf8(u"日本"_s) << Encoding::Utf8 << u"日本"_s;
    QTest::newRow("UTF-8 one kana") << utf8(u"\"あ\"\r\n"_s) << Encoding::Utf8 << u"\"あ\"\r\n"_s;
    QTest::newRow("UTF-8 accented Latin, more than a word")
        << utf8(u"Crème brûlée, café, déjà vu\r\n"_s) << Encoding::Utf8
        << u"Crème brûlée, café, déjà vu\r\n"_s;
    // The BOM decides the encoding and does not appear in the decoded text.
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xef\xbb\xbf\x61\xe6\x97\xa5") << Encoding::Utf8Bom << u"a日"_s;
    QTest::newRow("UTF-8 BOM decides over CP932 bytes")
        << QByteArray("\xef\xbb\xbf\xc3\xbd") << Encoding::Utf8Bom << u"ý"_s;
    QTest::newRow("UTF-16LE with BOM")
        << utf16(u"\"予定\"\r\n"_s, true, true) << Encoding::Utf16LE << u"\"予定\"\r\n"_s;
    QTest::newRow("UTF-16BE with BOM")
        << utf16(u"\"予定\"\r\n"_s, false, true) << Encoding::Utf16BE << u"\"予定\"\r\n"_s;
    // Only the first mark is taken as the BOM, and the second stays as a character of the text.
    QTest::newRow("UTF-16BE BOM, then U+FEFF")
        << QByteArray("\xfe\xff\xfe\xff\x00\x41", 6) << Encoding::Utf16BE << u"\uFEFFA"_s;
    // Without a BOM, UTF-16 is still found from the bytes alone.
    QTest::newRow("UTF-16LE without BOM")
        << utf16(u"1,2,\"設定\"\r\n"_s, true, false) << Encoding::Utf16LE << u"1,2,\"設定\"\r\n"_s;
    QTest::newRow("UTF-16BE without BOM")
        << utf16(u"1,2,\"設定\"\r\n"_s, false, false) << Encoding::Utf16BE << u"1,2,\"設定\"\r\n"_s;
    QTest::newRow("UTF-16LE without BOM, mostly kanji")
        << utf16(u"\"二三四五六七八九十、百千万億\"\r\n"_s, true, false) << Encoding::Utf16LE
        << u"\"二三四五六七八九十、百千万億\"\r\n"_s;
    QTest::newRow("UTF-8 cut in the middle of a character is CP932")
        << QByteArray("\xe6\x97") << Encoding::Cp932 << u"譌"_s;
    // A null text means the decoded text is not compared; only the encoding is checked.
    QTest::newRow("NUL bytes in a picture are no UTF-16")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << Encoding::Cp932 << QString();
}

void TestEncodings::detects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    // read and detect are both checked, so they must agree on every row.
    const TextCodec::Decoded decoded = TextCodec::read(bytes);
    QCOMPARE(decoded.encoding, encoding);
    if (!text.isNull())
        QCOMPARE(decoded.text, text);
    QCOMPARE(TextCodec::detect(bytes), encoding);
}

void TestEncodings::invalidBytesAreMarked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("clean");
    QTest::newRow("valid CP932") << CoreFiles::cp932(u"予定"_s) << true;
    // clean is false whenever some bytes could not be decoded.
    QTest::newRow("CP932 cut after a lead byte") << QByteArray("\x97\x5c\x92") << false;
    QTest::newRow("a byte CP932 has no character for") << QByteArray("a\xa0z\x82\xa0") << false;
    QTest::newRow("an unassigned double byte") << QByteArray("\x85\x40\x82\xa0") << false;
    QTest::newRow("UTF-16 with a lone surrogate")
        << QByteArray("\xff\xfe\x00\xd8\x41\x00", 6) << false;
}

void TestEncodings::invalidBytesAreMarked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, clean);
    QCOMPARE(TextCodec::read(bytes).clean, clean);
}

void TestEncodings::writesCp932Unless_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf8");
    // Text that fits CP932 is written as CP932 with no BOM.
    QTest::newRow("Japanese") << u"\"ＭＳ Ｐゴシック\",14\r\n髙①～＂\\~"_s << false;
    QTest::newRow("half-width katakana that is valid UTF-8") << u"ﾃｽ"_s << false;
    QTest::newRow("emoji") << u"会議 😀"_s << true;
    QTest::newRow("rare kanji") << u"𠮷野家"_s << true;
    QTest::newRow("wave dash as typed on Linux") << u"10時〜12時"_s << true;
    QTest::newRow("accented Latin") << u"Café"_s << true;
    // Four such pairs make ICU sure of UTF-8: written so that they read back as they are.
    QTest::newRow("katakana pairs that read as UTF-8") << u"ﾃｽﾃｽﾃｽﾃｽ"_s << true;
    // The mark that begins the file is not the text's own first character.
    QTest::newRow("a text beginning with U+FEFF") << u"\uFEFF\uFEFF予定"_s << true;
}

void TestEncodings::writesCp932Unless()
{
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    // Any UTF-8 output must start with a BOM so that it reads back as UTF-8, and CP932 output must
    // match cp932 exactly.
    const QByteArray bytes = TextCodec::encode(text);
    QCOMPARE(bytes.startsWith("\xef\xbb\xbf"), utf8);
    if (!utf8)
        QCOMPARE(bytes, CoreFiles::cp932(text));
    // A '?' would show a character that could not be written.
    QVERIFY(!bytes.contains('?'));
    // decode must find the encoding from the bytes alone and give back the same text.
    QCOMPARE(TextCodec::decode(bytes), text);
}

void TestEncodings::theWholeFileDecides()
{
    // A UTF-8 file of some megabytes whose first part is ASCII: the whole file decides.
    QByteArray bytes(3 * 1024 * 1024, 'a');
    bytes += utf8(u"予定"_s);
    QCOMPARE(TextCodec::detect(bytes), Encoding::Utf8);
    // The six UTF-8 bytes are replaced by the four CP932 bytes of the same word plus zz, keeping
    // the size, so only the encoding changes.
    bytes.replace(bytes.size() - 6, 6, CoreFiles::cp932(u"予定"_s) + "zz");
    QCOMPARE(TextCodec::detect(bytes), Encoding::Cp932);
}

QTEST_GUILESS_MAIN(TestEncodings)
#include "tst_encodings.moc"
