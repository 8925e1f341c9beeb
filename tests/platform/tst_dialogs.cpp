// The program's own platform dialogs as the user meets them: opened through QtPlatform,
// answered by a "user" that acts on the dialog once it is on screen.
#include "controls.h"
#include "fontpickerdialog.h"
#include "pickers.h"
#include "qtplatform.h"
#include "storedfont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

/** Runs `act` on the modal dialog as soon as it is shown (the dialog's exec() is running). */
void whenDialogShown(const std::function<void(QWidget *)> &act)
{
    // Parented to qApp, the timer keeps firing while the dialog's exec() blocks the test function
    // that set it up.
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    // The lambda is copied into the connection, so the count lives in a shared_ptr; at 10 ms a
    // tick, 500 tries give the dialog about five seconds to appear.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, tries] {
        QWidget *dialog = QApplication::activeModalWidget();
        // With no modal widget yet the tick just returns; once one is found or the tries run out,
        // the timer stops and deletes itself, so act runs at most once.
        if (!dialog && ++*tries < 500)
            return;
        poll->stop();
        poll->deleteLater();
        // If the tries run out with no dialog, act is never called and the test's later
        // comparisons fail on the untouched values.
        if (dialog)
            act(dialog);
    });
    poll->start();
}

/** Our font dialog, or a failure when the platform showed another one. */
FontPickerDialog *fontPicker(QWidget *dialog)
{
    auto *picker = qobject_cast<FontPickerDialog *>(dialog);
    // Closing a dialog of another type ends its exec() so the test goes on, and the null return
    // makes the caller skip its reads.
    if (!picker)
        dialog->close();
    return picker;
}

} // namespace

class TstDialogs final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fontDialogOpensOnTheDrawnFamily_data();
    void fontDialogOpensOnTheDrawnFamily();
    void chosenFamilyIsStoredUnderItsOwnName();
    void sizeReachesTheRoundingUnrounded_data();
    void sizeReachesTheRoundingUnrounded();
    void boldAndItalicForAJapaneseFont();
    void noEffectsOffered();
    void cancelledFontDialogChangesNothing();
    void fileDialogTitleKeepsItsLeadingSpaces_data();
    void fileDialogTitleKeepsItsLeadingSpaces();

private:
    QtPlatform m_platform;
};

void TstDialogs::initTestCase()
{
    // This runs before any font lookup, so the Windows Japanese names in the rows resolve to the
    // installed IPA families.
    installJapaneseFontSubstitutes();
    // The family names follow the locale ("IPAゴシック" under Japanese): compare what is drawn.
    if (!drawnFamily(u"IPAGothic"_s).startsWith(u"IPA"_s))
        QSKIP("the IPA fonts are not installed (scripts/packages.sh installs them)");
}

void TstDialogs::fontDialogOpensOnTheDrawnFamily_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("drawn");
    // Each row pairs a stored Windows family name with the installed family it is drawn in; the
    // last row checks that an installed family maps to itself.
    QTest::newRow("ＭＳ Ｐゴシック is drawn in IPAPGothic")
        << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s;
    QTest::newRow("ＭＳ ゴシック is drawn in IPAGothic") << u"ＭＳ ゴシック"_s << u"IPAGothic"_s;
    QTest::newRow("ＭＳ 明朝 is drawn in IPAMincho") << u"ＭＳ 明朝"_s << u"IPAMincho"_s;
    QTest::newRow("an installed family is itself") << u"IPAPMincho"_s << u"IPAPMincho"_s;
}

void TstDialogs::fontDialogOpensOnTheDrawnFamily()
{
    QFETCH(QString, stored);
    QFETCH(QString, drawn);
    QString shownFamily, shownSize;
    bool shownBold = false, shownItalic = false;
    // The lambda writes these locals by reference from inside pickFont's modal loop, before
    // pickFont returns, so they are still alive.
    whenDialogShown([&](QWidget *dialog) {
        if (FontPickerDialog *picker = fontPicker(dialog)) {
            shownFamily = control<QListWidget>(picker, "families")->currentItem()->text();
            shownSize = control<QComboBox>(picker, "size")->currentText();
            shownBold = control<QCheckBox>(picker, "bold")->isChecked();
            shownItalic = control<QCheckBox>(picker, "italic")->isChecked();
            picker->accept(); // OK without touching anything
        }
    });
    // The FontChoice fields are the family name, the size, bold and italic, as the checks on
    // shownSize, shownBold and shownItalic bear out.
    FontChoice picked{stored, 14, true, false};
    QVERIFY(pickFont(m_platform, picked));
    // The list shows the locale's spelling of the family, so the test compares it with drawnFamily
    // of the installed name and not with the plain name.
    QCOMPARE(shownFamily, drawnFamily(drawn));
    QVERIFY(shownFamily.startsWith(u"IPA"_s));
    QCOMPARE(shownSize, u"14"_s);
    QVERIFY(shownBold);
    QVERIFY(!shownItalic);
    // Nothing chosen, nothing changed: the stored name stays the Windows name.
    QCOMPARE(picked, (FontChoice{stored, 14, true, false}));
}

void TstDialogs::chosenFamilyIsStoredUnderItsOwnName()
{
    // drawnFamily gives the name as the families list spells it, so findItems with MatchExactly
    // can find the entry.
    const QString mincho = drawnFamily(u"IPAMincho"_s);
    whenDialogShown([&](QWidget *dialog) {
        if (FontPickerDialog *picker = fontPicker(dialog)) {
            const QList<QListWidgetItem *> found =
                control<QListWidget>(picker, "families")->findItems(mincho, Qt::MatchExactly);
            // If the family is not in the list, the selection stays on the family the dialog
            // opened with, and the final comparison fails.
            if (!found.isEmpty())
                control<QListWidget>(picker, "families")->setCurrentItem(found.constFirst());
            picker->accept();
        }
    });
    FontChoice picked{u"ＭＳ Ｐゴシック"_s, 9, false, false};
    QVERIFY(pickFont(m_platform, picked));
    // The stored result takes the family name the list shows, not the Windows name it started
    // from.
    QCOMPARE(picked.name, mincho);
}

void TstDialogs::sizeReachesTheRoundingUnrounded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // 10.5 stores 10 and 11.5 stores 12, so a half goes to the even neighbour; 9.75 stores 10; an
    // emptied box keeps the starting 13.
    QTest::newRow("10.5 goes down to the even 10") << u"10.5"_s << 10.0;
    QTest::newRow("11.5 goes up to the even 12") << u"11.5"_s << 12.0;
    QTest::newRow("9.75 goes to 10") << u"9.75"_s << 10.0;
    QTest::newRow("an emptied box keeps the size") << QString() << 13.0;
}

void TstDialogs::sizeReachesTheRoundingUnrounded()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    whenDialogShown([&](QWidget *dialog) {
        if (FontPickerDialog *picker = fontPicker(dialog)) {
            QLineEdit *edit = control<QComboBox>(picker, "size")->lineEdit();
            // Selecting all and deleting clears the box first, so the typed text replaces the
            // starting size instead of joining it.
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, typed);
            picker->accept();
        }
    });
    // The starting size 13 is the value the emptied-box row expects back.
    FontChoice picked{u"ＭＳ ゴシック"_s, 13, false, false};
    QVERIFY(pickFont(m_platform, picked));
    QCOMPARE(picked.size, stored);
}

void TstDialogs::boldAndItalicForAJapaneseFont()
{
    bool sampleBold = false, sampleItalic = false;
    whenDialogShown([&](QWidget *dialog) {
        if (FontPickerDialog *picker = fontPicker(dialog)) {
            // The bold box must be enabled even though this family has only a regular face.
            QVERIFY(control<QCheckBox>(picker, "bold")->isEnabled());
            QTest::mouseClick(control<QCheckBox>(picker, "bold"), Qt::LeftButton);
            QTest::mouseClick(control<QCheckBox>(picker, "italic"), Qt::LeftButton);
            // QFontInfo reports the face the sample label is actually drawn with, not only what
            // its QFont asked for.
            const QFontInfo info(control<QLabel>(picker, "sample")->font());
            sampleBold = info.bold();
            sampleItalic = info.italic();
            picker->accept();
        }
    });
    FontChoice picked{u"ＭＳ ゴシック"_s, 12, false, false};
    QVERIFY(pickFont(m_platform, picked));
    QCOMPARE(picked, (FontChoice{u"ＭＳ ゴシック"_s, 12, true, true}));
    // IPAGothic has only a regular face: the sample shows the bold and italic it will get.
    QVERIFY(sampleBold);
    QVERIFY(sampleItalic);
}

void TstDialogs::noEffectsOffered()
{
    QStringList flags;
    whenDialogShown([&](QWidget *dialog) {
        if (FontPickerDialog *picker = fontPicker(dialog)) {
            // Every check box in the dialog is collected with its mnemonic ampersand removed, so a
            // box beyond the two expected makes the comparison fail.
            for (const QCheckBox *box : picker->findChildren<QCheckBox *>())
                flags << box->text().remove(u'&');
            // Rejecting is enough here: the test checks which boxes were offered, not what
            // pickFont returns.
            picker->reject();
        }
    });
    FontChoice picked{u"ＭＳ Ｐゴシック"_s, 9, false, false};
    pickFont(m_platform, picked);
    // Sorting makes the comparison independent of the order of the dialog's children.
    flags.sort();
    QCOMPARE(flags, (QStringList{u"太字(B)"_s, u"斜体(I)"_s}));
}

void TstDialogs::cancelledFontDialogChangesNothing()
{
    whenDialogShown([](QWidget *dialog) {
        if (FontPickerDialog *picker = fontPicker(dialog)) {
            // Bold is toggled before the cancel, so the test shows that a change made in the
            // dialog does not reach picked.
            QTest::mouseClick(control<QCheckBox>(picker, "bold"), Qt::LeftButton);
            picker->reject();
        }
    });
    const FontChoice before{u"ＭＳ ゴシック"_s, 10.5, false, true};
    FontChoice picked = before;
    // On a cancel pickFont returns false and leaves its argument as it was, fractional size and
    // italic included.
    QVERIFY(!pickFont(m_platform, picked));
    QCOMPARE(picked, before);
}

void TstDialogs::fileDialogTitleKeepsItsLeadingSpaces_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("title");
    QTest::newRow("memo open") << false << u"  メモ　ファィルを開く"_s;
    QTest::newRow("schedule save") << true << u"  ｽｹｼﾞｭｰﾙ ﾌｧｲﾙを保存"_s;
}

void TstDialogs::fileDialogTitleKeepsItsLeadingSpaces()
{
    QFETCH(bool, save);
    QFETCH(QString, title);
    QString shown;
    // The handler does not check the dialog's type, so it works for whichever file dialog the
    // platform shows; closing it cancels.
    whenDialogShown([&](QWidget *dialog) {
        shown = dialog->windowTitle();
        dialog->close();
    });
    FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.filter = u"すべてのﾌｧｲﾙ|*.*|"_s;
    request.initialFolder = QDir::tempPath();
    // A closed file dialog gives std::nullopt, meaning no path was chosen.
    QCOMPARE(m_platform.fileDialog(request), std::nullopt);
    // The title must come through exactly, with both leading spaces and its mix of full-width and
    // half-width characters.
    QCOMPARE(shown, title);
}

QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
