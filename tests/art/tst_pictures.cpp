/*
 * Checks the drawn artwork by measuring its pixels rather than comparing it with stored reference
 * images. Each picture is rendered through artPixmap and converted by imageOf into one pixel
 * format. The helpers in the anonymous namespace then measure the opaque share, the share of
 * changed pixels, the opacity-weighted mean colour and how far two silhouettes overlap. The slots
 * hold these measures to thresholds, check the pixmap cache, the program icon and out-of-range
 * requests. The last three slots read data files under the TAMO_SOURCE_DIR environment variable
 * and fail when it is unset or the file is missing.
 */
#include "pictures.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// One row of the picture table: an artwork kind, the index inside that kind's series, and the text
// used as the data-row name.
struct Picture
{
    Art kind;
    int index;
    const char *name;
};

// Lists ten frames and five mascots among its 20 entries; everyPictureIsDrawn_data turns each
// entry into two rows, 40 in all.
const Picture allPictures[] = {
    {Art::ProgramIcon, 0, "program icon"},
    {Art::NormalTime, 0, "normal time"},
    {Art::SummerTime, 0, "summer time"},
    {Art::Mascot, 0, "mascot 0"},
    {Art::Mascot, 1, "mascot 1"},
    {Art::Mascot, 2, "mascot 2"},
    {Art::Mascot, 3, "mascot 3"},
    {Art::Mascot, 4, "mascot 4"},
    {Art::Frame, 0, "frame 0"},
    {Art::Frame, 1, "frame 1"},
    {Art::Frame, 2, "frame 2"},
    {Art::Frame, 3, "frame 3"},
    {Art::Frame, 4, "frame 4"},
    {Art::Frame, 5, "frame 5"},
    {Art::Frame, 6, "frame 6"},
    {Art::Frame, 7, "frame 7"},
    {Art::Frame, 8, "frame 8"},
    {Art::Frame, 9, "frame 9"},
    {Art::OpenFile, 0, "open file"},
    {Art::SaveFile, 0, "save file"},
};

// Converts to ARGB32 so the helpers read an alpha channel in one fixed format, and images from
// separate calls compare directly under QCOMPARE.
QImage imageOf(Art kind, int index, int side, qreal dpr = 1.0)
{
    return artPixmap(kind, index, side, dpr).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Share of pixels that are mostly opaque.
double coverage(const QImage &image)
{
    // A pixel counts when its alpha is at least 128 of 255. A 64 px square therefore needs more
    // than 1228 of its 4096 pixels to pass the 0.3 floor used below.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
    return double(opaque) / (image.width() * image.height());
}

// Share of pixels whose colour or opacity differs clearly between the two images.
double changedShare(const QImage &a, const QImage &b)
{
    // Only a's size is walked, so b must be at least as large; the callers pass pictures of one
    // side.
    int changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // d is the largest of the four channel differences, so one channel alone can mark a
            // pixel. For example, (200,10,10,255) against (170,10,60,255) differs by 30, 0, 50 and
            // 0, so d = 50, which is above 40 and counts.
            const int d =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            changed += d > 40 ? 1 : 0;
        }
    }
    return double(changed) / (a.width() * a.height());
}

// Opacity-weighted means of red, green and blue, each on the 0 to 255 scale.
struct Mean
{
    double r = 0, g = 0, b = 0;
    // Uses the Rec. 601 weights, which sum to 1, so the result stays on the channels' 0 to 255
    // scale.
    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

// Mean colour of the visible pixels, weighted by opacity.
Mean meanColour(const QImage &image)
{
    Mean m;
    double weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A fully transparent pixel adds nothing, and a half-opaque one counts half.
            const double a = qAlpha(p) / 255.0;
            m.r += qRed(p) * a;
            m.g += qGreen(p) * a;
            m.b += qBlue(p) * a;
            weight += a;
        }
    }
    // A wholly transparent image leaves weight at zero; the division is skipped and the mean stays
    // 0, 0, 0.
    if (weight > 0) {
        m.r /= weight;
        m.g /= weight;
        m.b /= weight;
    }
    return m;
}

// Share of pixels that are opaque in exactly one of the two silhouettes.
double silhouetteDifference(const QImage &a, const QImage &b)
{
    int differ = 0;
    // Uses the same 128 alpha cut as coverage, and like changedShare it walks only a's size.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += (qAlpha(a.pixel(x, y)) >= 128) != (qAlpha(b.pixel(x, y)) >= 128) ? 1 : 0;
    return double(differ) / (a.width() * a.height());
}

QByteArray sourceFile(const QString &relative)
{
    // An empty result covers an unset variable, a file that cannot be opened and an empty file;
    // callers treat all three as missing.
    const QString root = qEnvironmentVariable("TAMO_SOURCE_DIR");
    if (root.isEmpty())
        return {};
    QFile file(root + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// QTEST_MAIN runs each private slot in declaration order, and a slot with a matching _data slot
// once per row.
class TestPictures final : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsDrawn_data();
    void everyPictureIsDrawn();
    void indicatorsAreTellApart_data();
    void indicatorsAreTellApart();
    void highDensityRequests_data();
    void highDensityRequests();
    void seriesArePairwiseDifferent_data();
    void seriesArePairwiseDifferent();
    void repeatedRequestsComeFromTheCache();
    void nonsenseRequestsStaySane();
    void programIconHasDesktopSizes();
    void programIconIsDrawnWhenAskedAndNotKept();
    void maximsFile();
    void desktopIconIsWellFormed();
    void desktopEntry();
};

void TestPictures::everyPictureIsDrawn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("side");
    // Each picture is measured both small and large.
    for (const Picture &p : allPictures) {
        for (int side : {20, 64})
            QTest::addRow("%s at %d px", p.name, side) << int(p.kind) << p.index << side;
    }
}

void TestPictures::everyPictureIsDrawn()
{
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(int, side);
    const QImage image = imageOf(Art(kind), index, side);
    QCOMPARE(image.size(), QSize(side, side));
    // Fills a good part of its box, but is not a flat square: the shape shows.
    const double share = coverage(image);
    QVERIFY2(share > 0.3, qPrintable(u"only %1 of the box is drawn"_s.arg(share)));
    QVERIFY2(share < 0.97, qPrintable(u"%1 of the box is opaque: no shape"_s.arg(share)));
    // Only fully opaque pixels are collected. The 0xf0f0f0 mask keeps the top four bits of red,
    // green and blue and drops alpha, so near-identical shades merge and three entries mean real
    // detail.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y) & 0xf0f0f0);
    QVERIFY2(colours.size() >= 3, "the picture has no detail");
}

void TestPictures::indicatorsAreTellApart_data()
{
    QTest::addColumn<int>("side");
    QTest::newRow("20 px, the size beside a clock row") << 20;
    QTest::newRow("64 px") << 64;
}

void TestPictures::indicatorsAreTellApart()
{
    QFETCH(int, side);
    const QImage normal = imageOf(Art::NormalTime, 0, side);
    const QImage summer = imageOf(Art::SummerTime, 0, side);
    const Mean a = meanColour(normal);
    const Mean b = meanColour(summer);
    // Distance in RGB space between the two mean colours, at most about 441 for black against
    // white.
    const double distance = std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
    QVERIFY2(distance > 150, qPrintable(u"mean colours only %1 apart"_s.arg(distance)));
    // Without colour: one is clearly lighter, and the outlines differ.
    const double lumaGap = std::abs(a.luma() - b.luma());
    QVERIFY2(lumaGap > 60, qPrintable(u"lightness only %1 apart"_s.arg(lumaGap)));
    // A gap of 0.12 means at least 12% of the box lies inside exactly one outline.
    const double shapeGap = silhouetteDifference(normal, summer);
    QVERIFY2(shapeGap > 0.12, qPrintable(u"silhouettes differ in only %1"_s.arg(shapeGap)));
}

void TestPictures::highDensityRequests_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("devicePx");
    // At ratio 2.0 a 20 px request becomes 40 device pixels; 1.5 gives 30 and 1.25 gives 25.
    QTest::newRow("indicator at 2x") << int(Art::SummerTime) << qreal(2.0) << 40;
    QTest::newRow("mascot at 2x") << int(Art::Mascot) << qreal(2.0) << 40;
    QTest::newRow("frame at 2x") << int(Art::Frame) << qreal(2.0) << 40;
    QTest::newRow("program icon at 1.5x") << int(Art::ProgramIcon) << qreal(1.5) << 30;
    QTest::newRow("save icon at 1.25x rounds") << int(Art::SaveFile) << qreal(1.25) << 25;
}

void TestPictures::highDensityRequests()
{
    QFETCH(int, kind);
    QFETCH(qreal, dpr);
    QFETCH(int, devicePx);
    // Every row asks for side 20 and index 0, so devicePx is 20 times dpr and the
    // device-independent size returns to 20 by 20.
    const QPixmap pixmap = artPixmap(Art(kind), 0, 20, dpr);
    QCOMPARE(pixmap.size(), QSize(devicePx, devicePx));
    QCOMPARE(pixmap.devicePixelRatio(), dpr);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(devicePx / dpr, devicePx / dpr));
    // Drawn at full density, not a 1x picture blown up: it matches a plain request of that size.
    const QImage dense = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage plain = imageOf(Art(kind), 0, devicePx);
    // Compares with a fresh 1x request of devicePx; fewer than 1% of pixels may change by more
    // than 40 in a channel.
    QVERIFY2(changedShare(dense, plain) < 0.01, "the dense picture is not drawn at its size");
    QVERIFY(coverage(dense) > 0.3);
}

void TestPictures::seriesArePairwiseDifferent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("side");
    QTest::newRow("animation frames at 20 px") << int(Art::Frame) << 20;
    QTest::newRow("animation frames at 64 px") << int(Art::Frame) << 64;
    QTest::newRow("mascots at 20 px") << int(Art::Mascot) << 20;
    QTest::newRow("mascots at 64 px") << int(Art::Mascot) << 64;
}

void TestPictures::seriesArePairwiseDifferent()
{
    QFETCH(int, kind);
    QFETCH(int, side);
    // Every pair i < j is compared, n(n-1)/2 comparisons: 45 for a series of ten, 10 for five.
    const int count = artCount(Art(kind));
    QVERIFY(count > 1);
    QList<QImage> images;
    for (int i = 0; i < count; ++i)
        images.append(imageOf(Art(kind), i, side));
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const double share = changedShare(images[i], images[j]);
            // Each pair must differ in at least 2% of its pixels, which is 8 of 400 at 20 px and
            // 82 of 4096 at 64 px.
            QVERIFY2(
                share >= 0.02,
                qPrintable(u"pictures %1 and %2 differ in only %3"_s.arg(i).arg(j).arg(share)));
        }
    }
}

void TestPictures::repeatedRequestsComeFromTheCache()
{
    // Equal cacheKey values mean shared pixmap data, so equality shows the second request returned
    // the stored pixmap. Each later line changes only one of density, side, index or kind and must
    // get another pixmap.
    const QPixmap first = artPixmap(Art::Frame, 3, 20, 1.0);
    QCOMPARE(artPixmap(Art::Frame, 3, 20, 1.0).cacheKey(), first.cacheKey());
    QVERIFY(artPixmap(Art::Frame, 3, 20, 2.0).cacheKey() != first.cacheKey());
    QVERIFY(artPixmap(Art::Frame, 3, 21, 1.0).cacheKey() != first.cacheKey());
    QVERIFY(artPixmap(Art::Frame, 4, 20, 1.0).cacheKey() != first.cacheKey());
    QVERIFY(artPixmap(Art::Mascot, 3, 20, 1.0).cacheKey() != first.cacheKey());
}

void TestPictures::nonsenseRequestsStaySane()
{
    // Indexes wrap, so a miscounted frame still shows a picture of the series.
    QCOMPARE(imageOf(Art::Frame, 10, 20), imageOf(Art::Frame, 0, 20));
    // The wrap is a non-negative modulo over the series length: -1 becomes 9 among ten frames, 7
    // becomes 2 among five mascots, and SummerTime ignores the index.
    QCOMPARE(imageOf(Art::Frame, -1, 20), imageOf(Art::Frame, 9, 20));
    QCOMPARE(imageOf(Art::Mascot, 7, 20), imageOf(Art::Mascot, 2, 20));
    QCOMPARE(imageOf(Art::SummerTime, 5, 20), imageOf(Art::SummerTime, 0, 20));

    // A zero or negative side still yields a valid 1 by 1 pixmap, not a null one.
    const QPixmap empty = artPixmap(Art::Mascot, 0, 0);
    QVERIFY(!empty.isNull());
    QCOMPARE(empty.size(), QSize(1, 1));
    QCOMPARE(artPixmap(Art::Mascot, 0, -300).size(), QSize(1, 1));

    // A hand-edited icon scale of 1e9 must not ask for gigapixels.
    const QPixmap huge = artPixmap(Art::NormalTime, 0, 2'000'000'000, 8.0);
    // The request is capped at 4096 device pixels a side and stays square.
    QVERIFY(!huge.isNull());
    QVERIFY(huge.width() <= 4096);
    QCOMPARE(huge.width(), huge.height());

    // Zero, negative, NaN and infinite ratios each come back as a positive finite ratio, with the
    // width between the requested 20 and the 4096 cap.
    for (qreal bad : {qreal(0), qreal(-2), qreal(std::nan("")), qreal(INFINITY)}) {
        const QPixmap p = artPixmap(Art::SummerTime, 0, 20, bad);
        QVERIFY(p.devicePixelRatio() > 0 && std::isfinite(p.devicePixelRatio()));
        QVERIFY(p.width() >= 20 && p.width() <= 4096);
    }
    // A ratio of 0 gives the same size as a 1x request.
    QCOMPARE(artPixmap(Art::SummerTime, 0, 20, 0).size(), QSize(20, 20));
}

void TestPictures::programIconHasDesktopSizes()
{
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    // Each of the four sides must appear among availableSizes, not merely be producible by
    // scaling.
    for (int side : {16, 32, 48, 256})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(u"no %1 px icon"_s.arg(side)));
    QVERIFY(coverage(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32)) >
            0.3);
}

void TestPictures::programIconIsDrawnWhenAskedAndNotKept()
{
    const QIcon icon = programIcon();
    for (int side : {16, 48, 256}) {
        // The icon's pixmap must equal a direct ProgramIcon request pixel for pixel. A second call
        // must return a new cacheKey, so the icon draws on each request instead of holding earlier
        // pixmaps.
        const QPixmap first = icon.pixmap(QSize(side, side));
        QCOMPARE(first.size(), QSize(side, side));
        // The same picture the settings window shows, drawn afresh each time it is asked for.
        QCOMPARE(first.toImage(), artPixmap(Art::ProgramIcon, 0, side).toImage());
        QVERIFY(icon.pixmap(QSize(side, side)).cacheKey() != first.cacheKey());
    }
    // A window on a display of twice the density gets the picture drawn for it.
    const QPixmap sharp = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(sharp.size(), QSize(64, 64));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
}

void TestPictures::maximsFile()
{
    const QByteArray bytes = sourceFile(u"data/kakugen.txt"_s);
    QVERIFY2(!bytes.isEmpty(), "data/kakugen.txt not found under TAMO_SOURCE_DIR");

    // windows-31j is the registered name for CP932. hasError is read after the decode, so an
    // invalid byte sequence anywhere in the file fails.
    QStringDecoder cp932("windows-31j");
    QVERIFY2(cp932.isValid(), "no CP932 decoder in this Qt");
    const QString text = cp932.decode(bytes);
    QVERIFY2(!cp932.hasError(), "the file is not valid CP932");
    QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "the file carries a UTF-8 byte-order mark");

    QVERIFY2(text.endsWith(u"\r\n"_s), "the last line has no CR LF");
    // Because the last line ends in CR LF too, the split leaves one empty string after it;
    // removeLast drops it before the lines are counted.
    QStringList lines = text.split(u"\r\n"_s);
    lines.removeLast();
    QCOMPARE(lines.size(), 366);

    QSet<QString> seen;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        // Failure texts give the one-based line number and the line itself.
        const QString where = u"line %1 (%2)"_s.arg(n + 1).arg(line);
        QVERIFY2(!line.trimmed().isEmpty(), qPrintable(where + u": empty"_s));
        QVERIFY2(!line.contains(u'\r') && !line.contains(u'\n'),
                 qPrintable(where + u": lone line break"_s));
        QVERIFY2(line.trimmed() == line, qPrintable(where + u": blanks at its ends"_s));
        // A comma or a double quote is allowed only when the whole line is one quoted field,
        // starting and ending with a quote and holding exactly those two. A quoted "a, b" passes;
        // a bare a, b fails on the comma, and a "b" c fails as a stray quote.
        const bool quoted = line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"') &&
                            line.count(u'"') == 2;
        QVERIFY2(quoted || !line.contains(u','), qPrintable(where + u": unquoted comma"_s));
        QVERIFY2(quoted || !line.contains(u'"'), qPrintable(where + u": stray quote"_s));
        bool isNumber = false;
        // Lines such as 12 or 3.5 parse as numbers and are rejected.
        line.toDouble(&isNumber);
        QVERIFY2(!isNumber, qPrintable(where + u": a number, not a saying"_s));
        // The comparison is exact, so lines that differ in any character count as different.
        QVERIFY2(!seen.contains(line), qPrintable(where + u": said before"_s));
        seen.insert(line);
    }
}

void TestPictures::desktopIconIsWellFormed()
{
    const QByteArray svg = sourceFile(u"data/tamotime.svg"_s);
    QVERIFY2(!svg.isEmpty(), "data/tamotime.svg not found under TAMO_SOURCE_DIR");
    QXmlStreamReader xml(svg);
    bool sawRoot = false;
    int shapes = 0;
    // On malformed XML, readNext stops and atEnd returns true, so the loop ends and hasError below
    // reports the error.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Only the first start element must be the svg root with a 0 0 100 100 viewBox; sawRoot
        // limits the check to it.
        if (!sawRoot) {
            QCOMPARE(xml.name().toString(), u"svg"_s);
            QCOMPARE(xml.attributes().value(u"viewBox"_s).toString(), u"0 0 100 100"_s);
            sawRoot = true;
        }
        const QString name = xml.name().toString();
        // Shapes count at any depth; the svg root never counts, and at least 10 are required.
        shapes += (name == u"path"_s || name == u"circle"_s || name == u"ellipse"_s) ? 1 : 0;
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(sawRoot);
    QVERIFY(shapes >= 10);
}

void TestPictures::desktopEntry()
{
    const QByteArray bytes = sourceFile(u"data/tamotime.desktop"_s);
    QVERIFY2(!bytes.isEmpty(), "data/tamotime.desktop not found under TAMO_SOURCE_DIR");
    // Splitting on LF alone leaves any CR on its line, so CR LF endings would fail the exact
    // comparisons below. Empty lines are dropped, so the header must be the first non-empty line.
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), u"[Desktop Entry]"_s);
    QHash<QString, QString> keys;
    for (const QString &line : lines) {
        // The key is the text before the first =, so Name[ja] is a key of its own. Lines without
        // =, or starting with it, are skipped, and a repeated key keeps the later value because
        // QHash::insert replaces it.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    QCOMPARE(keys.value(u"Type"_s), u"Application"_s);
    QCOMPARE(keys.value(u"Name"_s), u"TamoTime"_s);
    QCOMPARE(keys.value(u"Name[ja]"_s), u"タモタイム"_s);
    QCOMPARE(keys.value(u"Exec"_s), u"TamoTime"_s);
    // Menus leave the entry out once the program is gone.
    QCOMPARE(keys.value(u"TryExec"_s), u"TamoTime"_s);
    // The installed icon is data/tamotime.svg, found by this name.
    QCOMPARE(keys.value(u"Icon"_s), u"tamotime"_s);
    QCOMPARE(keys.value(u"Terminal"_s), u"false"_s);
    // Splitting on ; lets Clock sit anywhere in the list, and a trailing semicolon adds only an
    // empty item.
    QVERIFY(keys.value(u"Categories"_s).split(u';').contains(u"Clock"_s));
    QVERIFY(!keys.value(u"Comment[ja]"_s).isEmpty());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
