/*
 * Tests the font and colour picker helpers against a FakePlatform whose queued answers are
 * returned as the dialog's result and whose recorded presets and initials show what each dialog
 * was opened with. An empty answer queue makes the dialog count as cancelled: the helper then
 * returns false and leaves its argument as it was. The file also checks how a settings record's
 * item font fields convert to and from a FontChoice, the clock format samples built from a city's
 * standard time, and where the settings window is placed.
 */
#include "clockformatpage.h"
#include "configwindow.h"
#include "datetime.h"
#include "fakeplatform.h"
#include "pickers.h"
#include "settings.h"
#include "worldclock.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

// Each slot with a _data twin runs once per row added there, and QFETCH reads that row's columns
// by name.
class TstPickers final : public QObject
{
    Q_OBJECT
private slots:
    void roundsSizeHalfToEven_data();
    void roundsSizeHalfToEven();
    void fontPresetAndReadBack();
    void cancelledFontKeepsAllFour();
    void colourDecimalTextBothWays_data();
    void colourDecimalTextBothWays();
    void cancelledColourKeepsText();
    void itemFontRoundTrip();
    void samplesInStandardTimeWithSuffix_data();
    void samplesInStandardTimeWithSuffix();
    void windowStandsAtAThird();
};

// Ties at .5 go to the even whole number (10.5 to 10, 11.5 to 12, 12.5 to 12), while other
// fractions go to the nearest (9.75 to 10, 8.25 to 8).
void TstPickers::roundsSizeHalfToEven_data()
{
    QTest::addColumn<double>("chosen");
    QTest::addColumn<double>("stored");
    QTest::newRow("10.5 goes down to even 10") << 10.5 << 10.0;
    QTest::newRow("11.5 goes up to even 12") << 11.5 << 12.0;
    QTest::newRow("12.5 goes down to even 12") << 12.5 << 12.0;
    QTest::newRow("9.75 goes to 10") << 9.75 << 10.0;
    QTest::newRow("8.25 goes to 8") << 8.25 << 8.0;
    QTest::newRow("whole 14 stays") << 14.0 << 14.0;
}

void TstPickers::roundsSizeHalfToEven()
{
    QFETCH(double, chosen);
    QFETCH(double, stored);
    FakePlatform platform;
    platform.fontAnswers.enqueue(FontChoice{QStringLiteral("IPAGothic"), chosen, false, false});
    FontChoice picked{QStringLiteral("ＭＳ ゴシック"), 9, false, false};
    // The starting size 9 plays no part in the result: only the size of the queued answer, after
    // rounding, ends up in picked.
    QVERIFY(pickFont(platform, picked));
    QCOMPARE(picked.size, stored);
}

void TstPickers::fontPresetAndReadBack()
{
    FakePlatform platform;
    platform.fontAnswers.enqueue(FontChoice{QStringLiteral("IPAMincho"), 16, true, true});
    FontChoice picked{QStringLiteral("ＭＳ Ｐゴシック"), 11, true, false};
    QVERIFY(pickFont(platform, picked));
    // Exactly one preset is recorded and it equals the choice before the call, so the dialog opens
    // on the current font; the result then takes all four fields from the answer.
    QCOMPARE(platform.fontPresets.size(), 1);
    QCOMPARE(platform.fontPresets[0],
             (FontChoice{QStringLiteral("ＭＳ Ｐゴシック"), 11, true, false}));
    QCOMPARE(picked, (FontChoice{QStringLiteral("IPAMincho"), 16, true, true}));
}

void TstPickers::cancelledFontKeepsAllFour()
{
    FakePlatform platform; // no answer queued: the dialog is cancelled
    const FontChoice before{QStringLiteral("ＭＳ ゴシック"), 10.5, true, true};
    FontChoice picked = before;
    QVERIFY(!pickFont(platform, picked));
    QCOMPARE(picked, before);
    // A cancelled dialog was still opened with a preset, so one preset is recorded while the
    // choice keeps its name, its 10.5 size and both flags.
    QCOMPARE(platform.fontPresets.size(), 1);
}

// before is the stored decimal text, initial the colour the dialog opens on, chosen the queued
// answer and after the text written back.
void TstPickers::colourDecimalTextBothWays_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<quint32>("initial");
    QTest::addColumn<quint32>("chosen");
    QTest::addColumn<QString>("after");
    QTest::newRow("white preset, blue chosen")
        << u"16777215"_s << 16777215u << 16711680u << u"16711680"_s;
    QTest::newRow("red preset, black chosen") << u"255"_s << 255u << 0u << u"0"_s;
    // Empty text opens on 0; with "255abc" only the leading number is read, and only "255" is
    // written back; 99999999 is above 16777215 and opens on 16777215.
    QTest::newRow("empty text presets black") << QString() << 0u << 65280u << u"65280"_s;
    QTest::newRow("text with garbage after the number") << u"255abc"_s << 255u << 255u << u"255"_s;
    QTest::newRow("too large a number presets white") << u"99999999"_s << 16777215u << 1u << u"1"_s;
}

void TstPickers::colourDecimalTextBothWays()
{
    QFETCH(QString, before);
    QFETCH(quint32, initial);
    QFETCH(quint32, chosen);
    QFETCH(QString, after);
    FakePlatform platform;
    platform.colourAnswers.enqueue(chosen);
    QString picked = before;
    QVERIFY(pickColor(platform, picked));
    // The single recorded initial shows that the dialog was opened once, on the colour read from
    // the text.
    QCOMPARE(platform.colourInitials, QList<quint32>{initial});
    QCOMPARE(picked, after);
}

void TstPickers::cancelledColourKeepsText()
{
    FakePlatform platform;
    QString picked = u"12345abc"_s;
    // With nothing queued, the dialog is cancelled: false is returned and the text, trailing
    // letters included, is not rewritten.
    QVERIFY(!pickColor(platform, picked));
    QCOMPARE(picked, u"12345abc"_s);
}

void TstPickers::itemFontRoundTrip()
{
    // Reading accepts a size stored as text and any non-zero bold value; writing stores the size
    // as a number and each flag as -1 for on and 0 for off, as the bold 0 and italic -1 of item 4
    // show.
    Settings stored;
    stored.itemFontName[4] = Value(QStringLiteral("ＭＳ 明朝"));
    stored.itemFontSize[4] = Value(QStringLiteral("11")); // hand-edited as text
    stored.itemFontBold[4] = Value(1);                    // any non-zero is on
    stored.itemFontItalic[4] = Value(0);
    SettingsModel model;
    model.replace(stored);
    const FontChoice f = itemFont(model.values(), 4);
    QCOMPARE(f, (FontChoice{QStringLiteral("ＭＳ 明朝"), 11, true, false}));
    storeItemFont(model, 4, FontChoice{QStringLiteral("IPAGothic"), 12, false, true});
    const Settings &s = model.values();
    QCOMPARE(s.itemFontName[4], Value(QStringLiteral("IPAGothic")));
    QCOMPARE(s.itemFontSize[4], Value(12));
    QCOMPARE(s.itemFontBold[4], Value(0));
    QCOMPARE(s.itemFontItalic[4], Value(-1));
}

void TstPickers::samplesInStandardTimeWithSuffix_data()
{
    QTest::addColumn<int>("city");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("seconds");
    QTest::addColumn<QString>("format1");
    QTest::newRow("Japan without seconds") << 0 << QString() << false << u" 10月8日(月) 13：05"_s;
    QTest::newRow("Japan with seconds") << 0 << QString() << true << u" 10月8日(月) 13：05：09"_s;
    QTest::newRow("New York the day before, standard time while summer time is in force")
        << 3 << u"/NY"_s << false << u" 10月7日(日) 23：05/NY"_s;
}

void TstPickers::samplesInStandardTimeWithSuffix()
{
    QFETCH(int, city);
    QFETCH(QString, suffix);
    QFETCH(bool, seconds);
    QFETCH(QString, format1);
    // The clock is fixed at Monday 8 October 2001, 13:05:09 in Tokyo. City 0 gives the same wall
    // time; city 3 gives 23:05 on the day before, fourteen hours behind, which is standard time
    // although summer time is in force on that date.
    const QDateTime now(QDate(2001, 10, 8), QTime(13, 5, 9), QTimeZone("Asia/Tokyo"));
    const double standard = cityTime(city, now, false, false).serial;
    // Only the serial value of the city time is passed on to build the samples.
    const QStringList samples = clockSamples(standard, suffix, seconds);
    // Seven samples are expected, and only sample 1 is checked in full. Every sample must end with
    // the suffix and must contain "09" exactly when seconds are shown.
    QCOMPARE(samples.size(), 7);
    QCOMPARE(samples[1], format1);
    for (const QString &sample : samples) {
        QVERIFY2(sample.endsWith(suffix), qPrintable(sample));
        QCOMPARE(sample.contains(u"09"_s), seconds);
    }
}

void TstPickers::windowStandsAtAThird()
{
    // The result is a third of what is left after 7545 and 4440 are taken from the width and
    // height: (15360 - 7545) / 3 = 2605 and (11520 - 4440) / 3 = 2360.
    const QPointF at = configWindowPosition(15360, 11520);
    QCOMPARE(at.x(), (15360 - 7545) / 3.0);
    QCOMPARE(at.y(), (11520 - 4440) / 3.0);
}

// QTEST_MAIN supplies main(), which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
