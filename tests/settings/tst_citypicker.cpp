/*
 * Tests the city picker dialog. Searching by katakana, hiragana, English name, zone id, kanji or
 * lower-case romaji must select a matching zone, and Return must accept it with one zoneChosen
 * signal. Each row must show the city, country, UTC offset and summer-time state for a given
 * instant. The keyboard must reach every part, screen readers must get names, and columns and
 * labels must fit their text. Each test builds its own dialog from a fixed instant, so offsets and
 * summer time do not depend on the day the test runs. The helpers find a row by zone id, type text
 * as keys or as an input-method commit, and count the rows left visible.
 */
#include "citypickerdialog.h"
#include "controls.h"
#include "storedfont.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Fixed instants in mid-January and mid-July so summer time is decided by the season, not today's
// date: Paris is UTC+1 in January and UTC+2 in July, while Sydney is in its summer in January.
const QDateTime january(QDate(2026, 1, 15), QTime(3, 0), Qt::UTC);
const QDateTime july(QDate(2026, 7, 15), QTime(3, 0), Qt::UTC);

// Scans every top-level row, hidden or not, comparing the zone id kept in column 0 under
// Qt::UserRole; returns null when no row carries that zone.
QTreeWidgetItem *rowOf(const CityPickerDialog &dialog, const QByteArray &zone)
{
    auto *list = control<QTreeWidget>(&dialog, "cityList");
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->data(0, Qt::UserRole).toByteArray() == zone)
            return list->topLevelItem(i);
    }
    return nullptr;
}

// Typing as a user does: Latin letters key by key, Japanese as an input method commits it.
void type(QWidget *w, const QString &text)
{
    // Text counts as Latin only when every character is below 0x80; an empty string counts as
    // Latin, and keyClicks then sends nothing.
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(w, text);
        return;
    }
    // Other text arrives as one committed QInputMethodEvent, the way an input method delivers
    // converted Japanese, rather than as key clicks.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(w, &event);
}

// Counts the rows not hidden: clearing the search brings back over 300 rows in
// nothingFoundChoosesNothing, which shows that filtering hides rows rather than removing them.
int shownRows(const QTreeWidget *list)
{
    int n = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        n += list->topLevelItem(i)->isHidden() ? 0 : 1;
    return n;
}

} // namespace

class TestCityPicker final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typingFindsTheCityAndEnterChoosesIt_data();
    void typingFindsTheCityAndEnterChoosesIt();
    void rowsShowOffsetAndSummerTime_data();
    void rowsShowOffsetAndSummerTime();
    void nothingFoundChoosesNothing();
    void keyboardReachesEveryPart();
    void screenReaderNames();
    void captionsFit();
};

void TestCityPicker::initTestCase()
{
    installJapaneseFontSubstitutes();
}

void TestCityPicker::typingFindsTheCityAndEnterChoosesIt_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("zone");
    // Every spelling of Paris, whether script, language or zone id, must lead to the same zone.
    QTest::newRow("katakana") << u"パリ"_s << "Europe/Paris"_ba;
    QTest::newRow("hiragana") << u"ぱり"_s << "Europe/Paris"_ba;
    QTest::newRow("English") << u"Paris"_s << "Europe/Paris"_ba;
    QTest::newRow("zone id") << u"Europe/Paris"_s << "Europe/Paris"_ba;
    QTest::newRow("kanji") << u"香港"_s << "Asia/Hong_Kong"_ba;
    QTest::newRow("romaji, lower case") << u"kathmandu"_s << "Asia/Kathmandu"_ba;
}

void TestCityPicker::typingFindsTheCityAndEnterChoosesIt()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, zone);
    // The search box must already hold the focus when the dialog becomes active, so the user can
    // type at once.
    CityPickerDialog dialog(january);
    QSignalSpy chosen(&dialog, &CityPickerDialog::zoneChosen);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *search = control<QLineEdit>(&dialog, "citySearch");
    QCOMPARE(QApplication::focusWidget(), search);
    type(search, typed);
    // Typing alone selects a zone, with no arrow key or click, and that selection enables OK.
    QCOMPARE(dialog.chosenZone(), zone);
    QVERIFY(control<QPushButton>(&dialog, "cityOk")->isEnabled());
    // Return pressed in the search box accepts the dialog, and the signal must come exactly once,
    // carrying the zone id.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toByteArray(), zone);
}

void TestCityPicker::rowsShowOffsetAndSummerTime_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("texts");
    // Columns in order: city, country, UTC offset and summer time, which reads あり when the zone
    // has summer time but not at that instant, 実施中 while it is in effect, and なし when the zone has
    // none.
    QTest::newRow("Paris in January")
        << january << "Europe/Paris"_ba
        << QStringList{u"パリ"_s, u"フランス"_s, u"UTC+1"_s, u"あり"_s};
    QTest::newRow("Paris in July")
        << july << "Europe/Paris"_ba
        << QStringList{u"パリ"_s, u"フランス"_s, u"UTC+2"_s, u"実施中"_s};
    QTest::newRow("Sydney in January: its summer")
        << january << "Australia/Sydney"_ba
        << QStringList{u"シドニー"_s, u"オーストラリア"_s, u"UTC+11"_s, u"実施中"_s};
    // An offset that is not a whole hour shows its minutes (UTC+5:45); whole hours show none
    // (UTC+9).
    QTest::newRow("Kathmandu") << january << "Asia/Kathmandu"_ba
                               << QStringList{u"カトマンズ"_s, u"ネパール"_s, u"UTC+5:45"_s,
                                              u"なし"_s};
    QTest::newRow("Tokyo") << july << "Asia/Tokyo"_ba
                           << QStringList{u"東京"_s, u"日本"_s, u"UTC+9"_s, u"なし"_s};
}

void TestCityPicker::rowsShowOffsetAndSummerTime()
{
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, texts);
    // Nothing is typed here: rowOf also finds rows that are hidden, so the row's texts are checked
    // straight after construction.
    CityPickerDialog dialog(now);
    const QTreeWidgetItem *row = rowOf(dialog, zone);
    QVERIFY(row);
    for (int c = 0; c < texts.size(); ++c)
        QCOMPARE(row->text(c), texts[c]);
}

void TestCityPicker::nothingFoundChoosesNothing()
{
    CityPickerDialog dialog(january);
    QSignalSpy chosen(&dialog, &CityPickerDialog::zoneChosen);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *search = control<QLineEdit>(&dialog, "citySearch");
    // Full-width letters that match no city leave no row shown, set the count label to its
    // not-found text and disable OK; Return then keeps the dialog open without emitting.
    type(search, u"ｘｙｚｚｙ"_s);
    QCOMPARE(shownRows(control<QTreeWidget>(&dialog, "cityList")), 0);
    QCOMPARE(control<QLabel>(&dialog, "cityCount")->text(), u"見つかりません"_s);
    QVERIFY(!control<QPushButton>(&dialog, "cityOk")->isEnabled());
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(chosen.size(), 0);
    // Clearing the search shows every city again.
    search->clear();
    QVERIFY(shownRows(control<QTreeWidget>(&dialog, "cityList")) > 300);
    // Escape rejects the dialog and emits nothing.
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(chosen.size(), 0);
}

void TestCityPicker::keyboardReachesEveryPart()
{
    CityPickerDialog dialog(january);
    QSignalSpy chosen(&dialog, &CityPickerDialog::zoneChosen);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *search = control<QLineEdit>(&dialog, "citySearch");
    auto *list = control<QTreeWidget>(&dialog, "cityList");
    // A country name matches several cities, more than three here, so Down and Up have distinct
    // rows to move between.
    type(search, u"オーストラリア"_s);
    const int found = shownRows(list);
    QVERIFY2(found > 3, qPrintable(QString::number(found)));
    // Down in the search box steps through the found cities, the box keeping the focus.
    const QByteArray first = dialog.chosenZone();
    // Down in the search box moves the selection to the next match, while the focus stays in the
    // box for further typing.
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), search);
    const QByteArray second = dialog.chosenZone();
    QVERIFY(!second.isEmpty() && second != first);
    // Tab goes to the list, then the buttons; the list's keys move the choice.
    QTest::keyClick(search, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    // Up in the list returns to the first match, showing that the list and the search box share
    // one current row.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(dialog.chosenZone(), first);
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(&dialog, "cityOk"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(&dialog, "cityCancel"));
    // Alt+S brings the search back from anywhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Tab);
    // Return in the list accepts its current row, which is the first match again after the Up
    // above.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toByteArray(), first);
}

void TestCityPicker::screenReaderNames()
{
    CityPickerDialog dialog(january);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>(&dialog, "citySearch"))
                 ->text(QAccessible::Name),
             u"都市の検索"_s);
    QAccessibleInterface *list =
        QAccessible::queryAccessibleInterface(control<QTreeWidget>(&dialog, "cityList"));
    QCOMPARE(list->text(QAccessible::Name), u"都市の一覧"_s);
    // A cell of the Paris row tells the city, its country, offset and summer time.
    type(control<QLineEdit>(&dialog, "citySearch"), u"パリ"_s);
    QStringList cells;
    for (int i = 0; i < list->childCount(); ++i) {
        if (QAccessibleInterface *cell = list->child(i))
            cells << cell->text(QAccessible::Name);
    }
    QVERIFY2(cells.contains(u"パリ、フランス、UTC+1、夏時間 あり"_s), qPrintable(cells.join(u'|')));
    // For one match, the count label's accessible name reads 1 件.
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLabel>(&dialog, "cityCount"))
                 ->text(QAccessible::Name),
             u"1 件"_s);
}

void TestCityPicker::captionsFit()
{
    // Run with fontconfig seeing one family only, the fonts drawn must be that family.
    const QString family = qEnvironmentVariable("TAMO_EXPECT_FONT");
    if (!family.isEmpty())
        QVERIFY2(QFontInfo(QApplication::font()).family().startsWith(family),
                 qPrintable(QFontInfo(QApplication::font()).family()));
    CityPickerDialog dialog(july);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = control<QTreeWidget>(&dialog, "cityList");
    QStringList faults;
    // Every column is as wide as its longest text: no city, country or heading is cut.
    for (int c = 0; c < list->columnCount(); ++c) {
        int widest = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            widest = std::max(
                widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(c)));
        if (list->columnWidth(c) < widest + 6) // the cell's margins
            faults
                << u"column %1 cut: %2 px for %3 px"_s.arg(c).arg(list->columnWidth(c)).arg(widest);
        // The column must also be at least as wide as its header section's size hint, so the
        // heading is not cut.
        if (list->columnWidth(c) < list->header()->sectionSizeHint(c))
            faults << u"heading %1 cut"_s.arg(c);
    }
    int columns = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        columns += list->columnWidth(c);
    // The column widths together must not exceed the viewport's width.
    if (columns > list->viewport()->width())
        faults << u"columns %1 px in a list of %2 px"_s.arg(columns).arg(list->viewport()->width());
    // Only visible labels are checked, each against the width its sizeHint asks for.
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->isVisible() && label->width() < label->sizeHint().width())
            faults << u"label %1 cut"_s.arg(label->text());
    }
    // The screenshot is saved before the verdict, so a picture exists even when the test fails.
    const QString dir = qEnvironmentVariable("TAMO_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        dialog.grab().save(dir + u"/city-picker.png"_s);
    // All faults are collected first and reported together in one message.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestCityPicker)
#include "tst_citypicker.moc"
