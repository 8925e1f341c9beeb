/*
 * Tests the biorhythm arithmetic and texts through free functions, with no window.
 * daysAliveBetween turns three birth fields and a target text into a day count. cycleValue and
 * cyclePhase turn that count into a reading and a phase, and the text functions and adviceText
 * format the results. applyTargetDefaults and applyBirthDefault fill empty settings from
 * FakePlatform's clock, which the rows show reads 2001/10/08 13:05:09. calculateBio combines
 * counting and texts for one Settings.
 */
#include "bioadvice.h"
#include "biocalc.h"
#include "fakeplatform.h"
#include "settings.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace Qt::StringLiterals;

// QTEST_GUILESS_MAIN runs it without a GUI; each _data slot feeds its namesake once per row.
class TstBioCalc final : public QObject
{
    Q_OBJECT
private slots:
    void daysAlive_data();
    void daysAlive();
    void notARealDate_data();
    void notARealDate();
    void daysAliveMatchesPlainDayCount();
    void cycleValueUsesTheShortPi();
    void cycleValueStaysInRange();
    void phase_data();
    void phase();
    void phaseLimits_data();
    void phaseLimits();
    void daysText_data();
    void daysText();
    void yearsText_data();
    void yearsText();
    void targetAndWeeksDefaults_data();
    void targetAndWeeksDefaults();
    void chartWeeksUsed_data();
    void chartWeeksUsed();
    void birthDefault_data();
    void birthDefault();
    void emptyBirthYearOnToday();
    void calculationTexts_data();
    void calculationTexts();
    void advice_data();
    void advice();
};

void TstBioCalc::daysAlive_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("expected");
    QTest::newRow("new year's eve to new year's day")
        << u"1999"_s << u"12"_s << u"31"_s << u"2000/1/1"_s << 1;
    QTest::newRow("through the leap year 2000")
        << u"2000"_s << u"1"_s << u"1"_s << u"2000/12/31"_s << 365;
    // 1999/3/1 to 2001/3/1 is 305 days left in 1999, plus 366 for 2000, plus 60 for 1 March 2001:
    // 731.
    QTest::newRow("two years across a leap day")
        << u"1999"_s << u"3"_s << u"1"_s << u"2001/3/1"_s << 731;
    QTest::newRow("birth later in the target's year is negative")
        << u"2001"_s << u"3"_s << u"1"_s << u"2001/2/1"_s << -28;
    // Birth follows the target here, yet the expected 249 equals the 213 days of 2005 after 1 June
    // plus 36 for 5 February, with no whole years between, rather than a negative difference.
    QTest::newRow("birth year after the target year keeps the year count")
        << u"2005"_s << u"6"_s << u"1"_s << u"2001/2/5"_s << 249;
    QTest::newRow("same day is 0") << u"2001"_s << u"2"_s << u"5"_s << u"2001/2/5"_s << 0;
    // The time after the date is ignored: 1 to 8 October counts 7.
    QTest::newRow("target with a time of day")
        << u"2001"_s << u"10"_s << u"01"_s << u"2001/10/08 13:05:09"_s << 7;
    QTest::newRow("leading zeros in the boxes")
        << u"1999"_s << u"02"_s << u"05"_s << u"2001/02/05"_s << 731;
    // 45807 exceeds 32767, the largest signed 16-bit value.
    QTest::newRow("born 1900, beyond 16 bits")
        << u"1900"_s << u"1"_s << u"1"_s << u"2025/6/1"_s << 45807;
}

void TstBioCalc::daysAlive()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, target);
    QFETCH(int, expected);
    const std::optional<int> days = daysAliveBetween(year, month, day, target);
    QVERIFY2(days.has_value(), "a real date pair must give a count");
    QCOMPARE(*days, expected);
}

void TstBioCalc::notARealDate_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("target");
    // Each row must give std::nullopt. The three-slash row has separators but empty fields.
    QTest::newRow("30 February") << u"2001"_s << u"2"_s << u"30"_s << u"2001/3/1"_s;
    QTest::newRow("29 February of a common year")
        << u"1999"_s << u"2"_s << u"29"_s << u"2001/3/1"_s;
    QTest::newRow("three empty target boxes") << u"1999"_s << u"12"_s << u"31"_s << u"//"_s;
    QTest::newRow("letters in the birth year") << u"abcd"_s << u"1"_s << u"1"_s << u"2001/3/1"_s;
    QTest::newRow("letters in the month") << u"1999"_s << u"1x"_s << u"1"_s << u"2001/3/1"_s;
    QTest::newRow("target month 13") << u"1999"_s << u"1"_s << u"1"_s << u"2001/13/1"_s;
    QTest::newRow("empty target") << u"1999"_s << u"1"_s << u"1"_s << QString();
    QTest::newRow("target in letters") << u"1999"_s << u"1"_s << u"1"_s << u"today"_s;
}

void TstBioCalc::notARealDate()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, target);
    QCOMPARE(daysAliveBetween(year, month, day, target), std::nullopt);
}

void TstBioCalc::daysAliveMatchesPlainDayCount()
{
    // For a birth not after the target the year-by-year count is the plain difference of days.
    QRandomGenerator random(20011008);
    // The fixed seed makes every run check the same 5000 pairs between 1900 and 2100; the span
    // length fits bounded's quint32.
    const qint64 first = QDate(1900, 1, 1).toJulianDay();
    const qint64 last = QDate(2100, 12, 31).toJulianDay();
    for (int i = 0; i < 5000; ++i) {
        QDate a = QDate::fromJulianDay(first + qint64(random.bounded(quint32(last - first + 1))));
        QDate b = QDate::fromJulianDay(first + qint64(random.bounded(quint32(last - first + 1))));
        // The equality with daysTo is claimed only for a birth not after the target.
        if (b < a)
            std::swap(a, b);
        const std::optional<int> days =
            daysAliveBetween(QString::number(a.year()), QString::number(a.month()),
                             QString::number(a.day()), b.toString(u"yyyy/M/d"));
        QVERIFY2(days.has_value(),
                 qPrintable(a.toString(Qt::ISODate) + u' ' + b.toString(Qt::ISODate)));
        QVERIFY2(qint64(*days) == a.daysTo(b),
                 qPrintable(a.toString(Qt::ISODate) + u" to "_s + b.toString(Qt::ISODate) +
                            u" gave "_s + QString::number(*days)));
    }
}

void TstBioCalc::cycleValueUsesTheShortPi()
{
    // The shortened pi shifts far days measurably from full precision; the chart keeps it.
    const double shortPi = 3.141592653589;
    // Cycles 0, 1 and 2 use periods 23, 28 and 33, and the third argument is added to the count
    // first: 12345 + 7 = 12352, and 12345 - 21 = 12324.
    QCOMPARE(cycleValue(0, 12345, 7), 100.0 * std::sin(2 * shortPi * 12352 / 23));
    QCOMPARE(cycleValue(1, 12345, -21), 100.0 * std::sin(2 * shortPi * 12324 / 28));
    QCOMPARE(cycleValue(2, 12345, 0), 100.0 * std::sin(2 * shortPi * 12345 / 33));
    // 100·sin(2π·6/23) is about 99.767. Day 7 of 28 is a quarter period, sin(π/2) = 1, so 100
    // within QCOMPARE's fuzzy double tolerance.
    QVERIFY(std::fabs(cycleValue(0, 6, 0) - 99.767) < 0.01);
    QCOMPARE(cycleValue(1, 7, 0), 100.0);
}

void TstBioCalc::cycleValueStaysInRange()
{
    // Offsets span three weeks either side of a large day count.
    for (int cycle = 0; cycle < Bio::cycleCount; ++cycle) {
        for (int t = -21; t <= 21; ++t) {
            const double v = cycleValue(cycle, 45807, t);
            QVERIFY2(v >= -100 && v <= 100, qPrintable(QString::number(v)));
        }
    }
    QVERIFY(std::fabs(cycleValue(0, 0, 0)) < 1e-9);
    QVERIFY(cycleValue(0, 0, 1) > 0); // rising through the target day
}

void TstBioCalc::phase_data()
{
    QTest::addColumn<int>("cycle");
    QTest::addColumn<int>("days");
    QTest::addColumn<BioPhase>("expected");
    for (int cycle = 0; cycle < 3; ++cycle)
        QTest::addRow("day 0, cycle %d, at the zero crossing", cycle)
            << cycle << 0 << BioPhase::Caution;
    // Physical day 17 gives sin(2π·17/23) ≈ -0.998, so Low. Emotional day 14 is sin(π) ≈ 0, so
    // Caution. Day -6 gives sin(-2π·6/23) ≈ -0.998 and is likewise Low.
    QTest::newRow("physical day 6 near its peak") << 0 << 6 << BioPhase::High;
    QTest::newRow("physical day 17 near its trough") << 0 << 17 << BioPhase::Low;
    QTest::newRow("physical day 23 back at zero") << 0 << 23 << BioPhase::Caution;
    QTest::newRow("emotional day 7 at its peak") << 1 << 7 << BioPhase::High;
    QTest::newRow("emotional day 21 at its trough") << 1 << 21 << BioPhase::Low;
    QTest::newRow("emotional day 14 half way") << 1 << 14 << BioPhase::Caution;
    QTest::newRow("intellectual day 8") << 2 << 8 << BioPhase::High;
    QTest::newRow("intellectual day 25") << 2 << 25 << BioPhase::Low;
    QTest::newRow("physical day -6 before the birth") << 0 << -6 << BioPhase::Low;
}

void TstBioCalc::phase()
{
    QFETCH(int, cycle);
    QFETCH(int, days);
    QFETCH(BioPhase, expected);
    QCOMPARE(cyclePhase(cycle, days), expected);
}

void TstBioCalc::phaseLimits_data()
{
    QTest::addColumn<double>("sine");
    QTest::addColumn<BioPhase>("expected");
    // The ends are asymmetric: a sine of 0.1 or more is High, one below -0.1 is Low, and -0.1 up
    // to just under 0.1 is Caution.
    QTest::newRow("top") << 1.0 << BioPhase::High;
    QTest::newRow("exactly 0.1 is high") << 0.1 << BioPhase::High;
    QTest::newRow("just below 0.1") << 0.0999999 << BioPhase::Caution;
    QTest::newRow("zero") << 0.0 << BioPhase::Caution;
    QTest::newRow("exactly -0.1 is caution") << -0.1 << BioPhase::Caution;
    QTest::newRow("just below -0.1") << -0.1000001 << BioPhase::Low;
    QTest::newRow("bottom") << -1.0 << BioPhase::Low;
}

void TstBioCalc::phaseLimits()
{
    QFETCH(double, sine);
    QFETCH(BioPhase, expected);
    QCOMPARE(phaseForSine(sine), expected);
}

void TstBioCalc::daysText_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    // The label is followed by an ideographic space, the count grouped by commas, a space and the
    // unit. Zero prints no digits, leaving the two spaces adjacent.
    QTest::newRow("grouped thousands") << 12345 << u"生存日数　12,345 日"_s;
    QTest::newRow("zero prints no digits") << 0 << u"生存日数　 日"_s;
    QTest::newRow("under a thousand") << 731 << u"生存日数　731 日"_s;
    QTest::newRow("millions") << 1234567 << u"生存日数　1,234,567 日"_s;
    QTest::newRow("negative") << -28 << u"生存日数　-28 日"_s;
}

void TstBioCalc::daysText()
{
    QFETCH(int, days);
    QFETCH(QString, expected);
    QCOMPARE(daysAliveText(days), expected);
}

void TstBioCalc::yearsText_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    // The rows put day 2 on 1 January 1900 and days 0 and 1 in 1899, so the count is read from 30
    // December 1899. The text shows that date's year in two digits after four spaces; 10000 days
    // falls in 1927, giving 27.
    QTest::newRow("day 0 lies in 1899") << 0 << u"生存年数　    99 年"_s;
    QTest::newRow("day 1 still 1899") << 1 << u"生存年数　    99 年"_s;
    QTest::newRow("day 2 is 1900") << 2 << u"生存年数　    00 年"_s;
    QTest::newRow("10000 days is 1927") << 10000 << u"生存年数　    27 年"_s;
    QTest::newRow("born 1900, 45807 days") << 45807 << u"生存年数　    25 年"_s;
}

void TstBioCalc::yearsText()
{
    QFETCH(int, days);
    QFETCH(QString, expected);
    QCOMPARE(yearsAliveText(days), expected);
}

void TstBioCalc::targetAndWeeksDefaults_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Value>("weeks");
    QTest::addColumn<QString>("expectedTarget");
    QTest::addColumn<Value>("expectedWeeks");
    // An empty target becomes the clock's time in yyyy/MM/dd hh:mm:ss form. Two slashes count as
    // not empty and stay, though they are no date.
    QTest::newRow("empty target becomes now, 0 weeks 3")
        << QString() << Value(0) << u"2001/10/08 13:05:09"_s << Value(3);
    QTest::newRow("two slashes are not empty and stay")
        << u"//"_s << Value(2) << u"//"_s << Value(2);
    // Zero, negative or empty weeks fall back to 3; positive values, fractional or text, stay as
    // typed.
    QTest::newRow("negative weeks") << u"2001/2/5"_s << Value(-1) << u"2001/2/5"_s << Value(3);
    QTest::newRow("empty weeks") << u"2001/2/5"_s << Value() << u"2001/2/5"_s << Value(3);
    QTest::newRow("a fraction of a week stays as typed")
        << u"2001/2/5"_s << Value(0.3) << u"2001/2/5"_s << Value(0.3);
    QTest::newRow("two and a half weeks stay")
        << u"2001/2/5"_s << Value(2.5) << u"2001/2/5"_s << Value(2.5);
    QTest::newRow("a negative fraction")
        << u"2001/2/5"_s << Value(-0.3) << u"2001/2/5"_s << Value(3);
    QTest::newRow("weeks as text")
        << u"2001/2/5"_s << Value(u"4"_s) << u"2001/2/5"_s << Value(u"4"_s);
}

void TstBioCalc::targetAndWeeksDefaults()
{
    QFETCH(QString, target);
    QFETCH(Value, weeks);
    QFETCH(QString, expectedTarget);
    QFETCH(Value, expectedWeeks);
    FakePlatform platform;
    Settings settings;
    settings.bioWeeks = weeks;
    applyTargetDefaults(settings, target, platform.now());
    QCOMPARE(target, expectedTarget);
    QVERIFY(settings.bioWeeks == expectedWeeks);
}

void TstBioCalc::chartWeeksUsed_data()
{
    QTest::addColumn<Value>("weeks");
    QTest::addColumn<double>("expected");
    // Zero or below gives 3, positive fractions pass unrounded, text is parsed, and anything above
    // Bio::maxWeeks is cut to it.
    QTest::newRow("zero") << Value(0) << 3.0;
    QTest::newRow("minus one") << Value(-1) << 3.0;
    QTest::newRow("two") << Value(2) << 2.0;
    QTest::newRow("a fraction is kept, not rounded up to 3") << Value(0.3) << 0.3;
    QTest::newRow("two and a half, not rounded to 3") << Value(2.5) << 2.5;
    QTest::newRow("text") << Value(u"5"_s) << 5.0;
    QTest::newRow("fraction as text") << Value(u"1.5"_s) << 1.5;
    QTest::newRow("hand-edited huge count is capped") << Value(1.0e12) << double(Bio::maxWeeks);
}

void TstBioCalc::chartWeeksUsed()
{
    QFETCH(Value, weeks);
    QFETCH(double, expected);
    QCOMPARE(chartWeeks(weeks), expected);
}

void TstBioCalc::birthDefault_data()
{
    QTest::addColumn<Value>("year");
    QTest::addColumn<QString>("expectedYear");
    QTest::addColumn<QString>("expectedMonth");
    QTest::addColumn<QString>("expectedDay");
    // A year that is missing or reads as 0 replaces all three birth fields with the clock's date,
    // month and day padded to two digits. A stored year leaves month and day untouched.
    QTest::newRow("empty year becomes today") << Value() << u"2001"_s << u"10"_s << u"08"_s;
    QTest::newRow("letters read as 0") << Value(u"abc"_s) << u"2001"_s << u"10"_s << u"08"_s;
    QTest::newRow("a stored year stays") << Value(u"1999"_s) << u"1999"_s << u"12"_s << u"31"_s;
}

void TstBioCalc::birthDefault()
{
    QFETCH(Value, year);
    QFETCH(QString, expectedYear);
    QFETCH(QString, expectedMonth);
    QFETCH(QString, expectedDay);
    FakePlatform platform;
    Settings settings;
    settings.birthYear = year;
    settings.birthMonth = Value(u"12"_s);
    settings.birthDay = Value(u"31"_s);
    applyBirthDefault(settings, platform.now());
    QCOMPARE(settings.birthYear.toText(), expectedYear);
    QCOMPARE(settings.birthMonth.toText(), expectedMonth);
    QCOMPARE(settings.birthDay.toText(), expectedDay);
}

void TstBioCalc::emptyBirthYearOnToday()
{
    FakePlatform platform;
    Settings settings;
    QString target;
    // The target default must come before calculateBio, since an empty target gives no count. With
    // both defaults, birth and target fall on the same day.
    applyTargetDefaults(settings, target, platform.now());
    applyBirthDefault(settings, platform.now());
    const BioCalculation calc = calculateBio(settings, target);
    // Zero days prints no digits, and day 0 lies in 1899, hence 99.
    QCOMPARE(calc.daysAlive, std::optional<int>(0));
    QCOMPARE(calc.daysAliveText, u"生存日数　 日"_s);
    QCOMPARE(calc.yearsAliveText, u"生存年数　    99 年"_s);
    QCOMPARE(calc.birthText, u"2001/10/08生"_s);
}

void TstBioCalc::calculationTexts_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("charted");
    QTest::addColumn<QString>("birthText");
    // The valid row counts 1 day, and day 1 lies in 1899, hence 99 below. birthText names the
    // failing date, and the birth date wins when both fail.
    QTest::newRow("valid dates") << u"1999"_s << u"12"_s << u"31"_s << u"2000/1/1"_s << true
                                 << u"1999/12/31生"_s;
    QTest::newRow("birth on 30 February") << u"1999"_s << u"2"_s << u"30"_s << u"2000/1/1"_s
                                          << false << u"生年月日が正しくありません"_s;
    QTest::newRow("empty target boxes")
        << u"1999"_s << u"12"_s << u"31"_s << u"//"_s << false << u"表示日が正しくありません"_s;
    QTest::newRow("both wrong names the birth date")
        << u"1999"_s << u"13"_s << u"1"_s << u"//"_s << false << u"生年月日が正しくありません"_s;
}

void TstBioCalc::calculationTexts()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, target);
    QFETCH(bool, charted);
    QFETCH(QString, birthText);
    Settings settings;
    settings.birthYear = Value(year);
    settings.birthMonth = Value(month);
    settings.birthDay = Value(day);
    const BioCalculation calc = calculateBio(settings, target);
    QCOMPARE(calc.daysAlive.has_value(), charted);
    QCOMPARE(calc.birthText, birthText);
    if (charted) {
        QCOMPARE(calc.daysAliveText, u"生存日数　1 日"_s);
        QCOMPARE(calc.yearsAliveText, u"生存年数　    99 年"_s);
    } else {
        // No count to show, so the settings page shows none rather than a false 0.
        QCOMPARE(calc.daysAliveText, u"生存日数　"_s);
        QCOMPARE(calc.yearsAliveText, u"生存年数　"_s);
    }
}

void TstBioCalc::advice_data()
{
    QTest::addColumn<int>("cycle");
    QTest::addColumn<BioPhase>("phase");
    QTest::addColumn<QString>("expected");
    // Each advice is a bracketed heading, CR LF and a fixed text, compared exactly, so even the
    // half-width space after 発熱 matters.
    const QString high = u"【高調】\r\n"_s;
    const QString caution = u"【注意】\r\n"_s;
    const QString low = u"【低調】\r\n"_s;
    QTest::newRow("physical high")
        << 0 << BioPhase::High
        << high +
               u"体力の伴う仕事、旅行、スポーツ、強化訓練に適す。但し体力過信の暴走に注意。回復力がはやいので外科手術に適す。"_s;
    QTest::newRow("physical caution, half-width space after 発熱")
        << 0 << BioPhase::Caution
        << caution +
               u"発熱 ・発作・カゼ・頭痛・病状の悪化・悪酔い・能力の低下が起きやすい。ドライバーは、とくに運転を充分注意すること。"_s;
    QTest::newRow("physical low")
        << 0 << BioPhase::Low
        << low +
               u"疲れやすく、過労、暴飲、暴食をつつしみ体力の蓄積につとめる。型のはまったかるいトレーニングは潜在能力を養う。"_s;
    QTest::newRow("emotional high")
        << 1 << BioPhase::High
        << high +
               u"気力横溢、積極的に仕事をかたずけるとき。共同作業、求愛、デート等に強い。麻雀などのギャンブルに強い。"_s;
    QTest::newRow("emotional caution")
        << 1 << BioPhase::Caution
        << caution +
               u"感情や神経が動揺しやすい日。立腹・失言・口論。病状の悪化反応の低下。勝負事には手を出さないこと。運転には注意。"_s;
    QTest::newRow("emotional low")
        << 1 << BioPhase::Low
        << low +
               u"すべてやや消極的になりがちなとき。極度に忍耐や神経を要する仕事を避ける。対人関係や勝負事に深入りしないこと。"_s;
    QTest::newRow("intellectual high")
        << 2 << BioPhase::High
        << high +
               u"頭の回転がよく知的作業に最適のとき。計画の立案検討・決定。不得意・難解な科目の勉強や暗記に最適。"_s;
    QTest::newRow("intellectual caution")
        << 2 << BioPhase::Caution
        << caution +
               u"注意力、集中力の欠如による大小のミスやポカ。重要な決定事項や契約のサインはこの日は避けたい。運転には注意のこと。"_s;
    QTest::newRow("intellectual low")
        << 2 << BioPhase::Low
        << low +
               u"知的活動やや低調、頭の酷使を避け、データの整理。学生なら得意な科目の勉強・復習・予習・ノートやカードの整理をする。"_s;
}

void TstBioCalc::advice()
{
    QFETCH(int, cycle);
    QFETCH(BioPhase, phase);
    QFETCH(QString, expected);
    QCOMPARE(adviceText(cycle, phase), expected);
}

QTEST_GUILESS_MAIN(TstBioCalc)
#include "tst_biocalc.moc"
