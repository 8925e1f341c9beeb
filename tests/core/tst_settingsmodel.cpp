// The settings model tells a change once, and only a real one.
#include "settingsmodel.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One field of each kind the record holds: the write of a new value, then the same write again.
struct FieldRow
{
    // Row title, passed to QTest::newRow so a failure names the kind of field that misbehaved.
    const char *name;
    // A write that must change a freshly constructed model; equalWriteEmitsNothing calls it twice
    // and expects one changed signal from the first call and none from the second.
    std::function<void(SettingsModel &)> write;
    // The key the changed signal must carry as its first argument.
    SettingsModel::FieldKey key;
    // The element index the changed signal must carry as its second argument: -1 for a single
    // value, a date and a setEach write, or the element written for an array, including the
    // setTogether row.
    int index;
};

// A function-local static builds the rows once, so the data function and the test body index the
// same vector. The integer in the data table is a position in it.
const std::vector<FieldRow> &fieldRows()
{
    static const std::vector<FieldRow> rows{
        {"Value field", [](SettingsModel &m) { m.set<&Settings::mainTop>(1200); },
         SettingsModel::key<&Settings::mainTop>(), -1},
        {"Value field, text", [](SettingsModel &m) { m.set<&Settings::iconScale>(u"1.5"_s); },
         SettingsModel::key<&Settings::iconScale>(), -1},
        {"qint16 field", [](SettingsModel &m) { m.set<&Settings::autoDst>(1); },
         SettingsModel::key<&Settings::autoDst>(), -1},
        {"QString field", [](SettingsModel &m) { m.set<&Settings::titleBarText>(u"時計"_s); },
         SettingsModel::key<&Settings::titleBarText>(), -1},
        {"element of a Value array", [](SettingsModel &m) { m.set<&Settings::rowCity>(2, 4); },
         SettingsModel::key<&Settings::rowCity>(), 2},
        {"element of a qint16 array",
         [](SettingsModel &m) { m.set<&Settings::calFontSize>(8, 12); },
         SettingsModel::key<&Settings::calFontSize>(), 8},
        {"element of a QString array",
         [](SettingsModel &m) { m.set<&Settings::memoFilePath>(1, u"/tmp/memo.dat"_s); },
         SettingsModel::key<&Settings::memoFilePath>(), 1},
        {"world clock flag", [](SettingsModel &m) { m.set<&WorldClockState::cityDstActive>(5, 1); },
         SettingsModel::key<&WorldClockState::cityDstActive>(), 5},
        {"world clock date",
         [](SettingsModel &m) { m.set<&WorldClockState::euDstStart>(QDate(2026, 3, 29)); },
         SettingsModel::key<&WorldClockState::euDstStart>(), -1},
        {"every element of an array", [](SettingsModel &m) { m.setEach<&Settings::memoShow>(1); },
         SettingsModel::key<&Settings::memoShow>(), -1},
        {"fields together, one of them new",
         [](SettingsModel &m) {
             // The row expects one signal carrying the key of the first listed field,
             // itemFontName, and the element index 4, not one signal per field.
             m.setTogether<&Settings::itemFontName, &Settings::itemFontSize>(4, u"IPAGothic"_s,
                                                                             Value());
         },
         SettingsModel::key<&Settings::itemFontName>(), 4},
    };
    return rows;
}

} // namespace

class TestSettingsModel final : public QObject
{
    Q_OBJECT

private slots:
    void equalWriteEmitsNothing_data();
    void equalWriteEmitsNothing();
    void storedFormCounts();
    void elementOutsideTheArrayIsIgnored();
    void followRunsForItsFieldsOnly();
    void assignTellsEachChangedElement();
    void fieldsWrittenTogetherAreOneChange();
    void everyElementIsOneChange();
    void replaceTellsOnceAndOnlyWhenDifferent();
};

// One data row per FieldRow. The table carries only the position, so the lambdas never pass
// through QTest's data columns.
void TestSettingsModel::equalWriteEmitsNothing_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(fieldRows().size()); ++i)
        QTest::newRow(fieldRows()[size_t(i)].name) << i;
}

// Each row runs on its own default model, so the first write always starts from the same record.
void TestSettingsModel::equalWriteEmitsNothing()
{
    QFETCH(int, row);
    const FieldRow &field = fieldRows()[size_t(row)];
    SettingsModel model;
    QSignalSpy spy(&model, &SettingsModel::changed);

    field.write(model);
    QCOMPARE(spy.count(), 1);
    // The first signal argument is read back as a FieldKey, so FieldKey has to travel through
    // QVariant.
    QCOMPARE(spy[0][0].value<SettingsModel::FieldKey>(), field.key);
    QCOMPARE(spy[0][1].toInt(), field.index);

    // Snapshots taken before the repeated write show that it neither emits nor alters the record
    // or the world clock state.
    const Settings before = model.values();
    const WorldClockState worldBefore = model.world();
    field.write(model);
    QCOMPARE(spy.count(), 1);
    QVERIFY(model.values() == before);
    QVERIFY(model.world() == worldBefore);
}

void TestSettingsModel::storedFormCounts()
{
    // The file keeps what the record holds: 1 and "1" are written differently.
    SettingsModel model;
    // The spy is created after this write, so only the text write below is counted.
    model.set<&Settings::clockRows>(1);
    QSignalSpy spy(&model, &SettingsModel::changed);
    model.set<&Settings::clockRows>(u"1"_s);
    QCOMPARE(spy.count(), 1);
    // The record now holds the text form, not the number it equals.
    QCOMPARE(model.values().clockRows, Value(u"1"_s));
}

void TestSettingsModel::elementOutsideTheArrayIsIgnored()
{
    SettingsModel model;
    QSignalSpy spy(&model, &SettingsModel::changed);
    // Index 2 of rowCity is written in fieldRows, so 3 lies past the end and -1 lies before the
    // start. Neither may emit or touch the record.
    model.set<&Settings::rowCity>(3, 2);
    model.set<&Settings::rowCity>(-1, 2);
    QCOMPARE(spy.count(), 0);
    QVERIFY(model.values() == Settings());
}

void TestSettingsModel::followRunsForItsFieldsOnly()
{
    SettingsModel model;
    QObject receiver;
    QList<int> rows;
    // The callback gets the element index of a change to either listed field. It lives as long as
    // receiver.
    model.follow<&Settings::rowCity, &Settings::rowFormat>(&receiver,
                                                           [&](int row) { rows.append(row); });
    model.set<&Settings::rowCity>(1, 3);
    model.set<&Settings::rowBackColor>(1, 255); // not followed
    model.set<&Settings::rowFormat>(2, 4);
    model.set<&Settings::rowFormat>(2, 4); // equal
    // The unfollowed field and the equal rewrite add nothing, so only rows 1 and 2 appear.
    QCOMPARE(rows, (QList<int>{1, 2}));

    Settings other = model.values();
    other.titleBarText = u"x"_s;
    // The replaced record differs only in an unfollowed field and keeps rowCity and rowFormat as
    // they are, so the follower hears nothing.
    model.replace(other);
    QCOMPARE(rows, (QList<int>{1, 2}));
}

void TestSettingsModel::assignTellsEachChangedElement()
{
    SettingsModel model;
    Settings edited = model.values();
    edited.calFontSize[0] = 11;
    edited.calFontSize[6] = 11;
    edited.calLeft = 300;
    edited.titleBarText = u"not assigned"_s;
    QSignalSpy spy(&model, &SettingsModel::changed);
    // Only the listed fields are copied from edited. Each changed array element gives its own
    // signal in index order (0, then 6), and the scalar calLeft comes after them, for 3 in all.
    model.assign<&Settings::calFontSize, &Settings::calLeft>(edited);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy[0][1].toInt(), 0);
    QCOMPARE(spy[1][1].toInt(), 6);
    QCOMPARE(spy[2][0].value<SettingsModel::FieldKey>(), SettingsModel::key<&Settings::calLeft>());
    QCOMPARE(model.values().titleBarText, QString());
}

void TestSettingsModel::fieldsWrittenTogetherAreOneChange()
{
    SettingsModel model;
    QObject receiver;
    QList<int> font, sizeOnly;
    model.follow<&Settings::itemFontName, &Settings::itemFontSize, &Settings::itemFontBold,
                 &Settings::itemFontItalic>(&receiver, [&](int item) { font.append(item); });
    model.follow<&Settings::itemFontSize>(&receiver, [&](int item) { sizeOnly.append(item); });
    // Writes all four font fields of item 3 in one call and returns whether anything differed.
    const auto pick = [&](const QString &name, double size, int bold) {
        return model.setTogether<&Settings::itemFontName, &Settings::itemFontSize,
                                 &Settings::itemFontBold, &Settings::itemFontItalic>(3, name, size,
                                                                                     bold, 0);
    };
    QVERIFY(pick(u"IPAMincho"_s, 12, -1));
    QCOMPARE(font, QList<int>{3});
    QCOMPARE(sizeOnly, QList<int>{3});
    QVERIFY(!pick(u"IPAMincho"_s, 12, -1)); // the same font again
    // Only the bold flag changes here. The four-field follower hears item 3 once more, but the
    // size-only follower stays at one call, because its field kept its value.
    QVERIFY(pick(u"IPAMincho"_s, 12, 0));   // bold only
    QCOMPARE(font, (QList<int>{3, 3}));
    QCOMPARE(sizeOnly, QList<int>{3});
    QCOMPARE(model.values().itemFontName[3], Value(u"IPAMincho"_s));
    QCOMPARE(model.values().itemFontSize[3], Value(12));

    // Fields of one value go together with index -1; an index outside an array writes nothing.
    QList<int> birth;
    model.follow<&Settings::birthYear, &Settings::birthDay>(&receiver,
                                                            [&](int i) { birth.append(i); });
    // Fields that are not arrays go together with index -1. The call returns true because the
    // birth fields changed.
    const bool written = model.setTogether<&Settings::birthYear, &Settings::birthDay>(-1, 1970, 20);
    QVERIFY(written);
    QCOMPARE(birth, QList<int>{-1});
    // itemFontName accepts indices 3 and 4 above, and 5 lies outside it, so the call writes
    // nothing and returns false.
    const bool outside = model.setTogether<&Settings::itemFontName>(5, u"x"_s);
    QVERIFY(!outside);
}

void TestSettingsModel::everyElementIsOneChange()
{
    SettingsModel model;
    QObject receiver;
    QList<int> told;
    model.follow<&Settings::todaysWordShow>(&receiver, [&](int i) { told.append(i); });
    // Changing both elements of the array is told once, with -1, not once per element.
    model.setEach<&Settings::todaysWordShow>(1);
    QCOMPARE(told, QList<int>{-1});
    // One element already so: still one change, as the other was not.
    model.set<&Settings::todaysWordShow>(0, 0);
    // Only element 0 differs now, yet the whole-array write still reports -1 rather than 0.
    model.setEach<&Settings::todaysWordShow>(1);
    QCOMPARE(told, (QList<int>{-1, 0, -1}));
    // Both elements already hold 1, so nothing is told and the count stays at 3.
    model.setEach<&Settings::todaysWordShow>(1);
    QCOMPARE(told.size(), 3);
    QCOMPARE(model.values().todaysWordShow, (std::array<Value, 2>{Value(1), Value(1)}));
}

void TestSettingsModel::replaceTellsOnceAndOnlyWhenDifferent()
{
    SettingsModel model;
    QSignalSpy replaced(&model, &SettingsModel::replaced);
    QSignalSpy changed(&model, &SettingsModel::changed);
    // The test expects a fresh model's record to differ from defaultSettings(), so the first
    // replace signals. The second replace is equal and stays silent.
    model.replace(defaultSettings());
    QCOMPARE(replaced.count(), 1);
    model.replace(defaultSettings());
    QCOMPARE(replaced.count(), 1);
    // replace never emits changed, even when the record differs.
    QCOMPARE(changed.count(), 0);
    QVERIFY(model.values() == defaultSettings());
}

QTEST_GUILESS_MAIN(TestSettingsModel)
#include "tst_settingsmodel.moc"
