/*
 * Tests two parts of desktop start-up: the platform list that preferredQpaPlatform gives for a
 * user's choice and the Wayland and X11 display values, and the Japanese text that
 * installQtJapanese puts on Qt's standard dialog buttons. platformChoice_data feeds one row per
 * environment to platformChoice, which compares the returned list. The button test reads the
 * English text first and the Japanese text after the install.
 */
#include "desktopsession.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TstDesktopSession final : public QObject
{
    Q_OBJECT
private slots:
    void platformChoice_data();
    void platformChoice();
    void standardButtonsSpeakJapanese();
};

void TstDesktopSession::platformChoice_data()
{
    // The first three columns are preferredQpaPlatform's inputs in call order; an empty expected
    // value means the function must return an empty array.
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("expected");
    // This is the only row that expects a list: nothing was chosen and both displays are present,
    // so xcb comes first with wayland after it.
    QTest::newRow("Wayland with XWayland") << QByteArray() << "wayland-0"_ba
                                           << ":0"_ba
                                           << "xcb;wayland"_ba;
    // A user choice, whichever platform it names, makes the function return empty even with both
    // displays present.
    QTest::newRow("user chose Wayland") << "wayland"_ba
                                        << "wayland-0"_ba
                                        << ":0"_ba << QByteArray();
    QTest::newRow("user chose xcb") << "xcb"_ba
                                    << "wayland-0"_ba
                                    << ":0"_ba << QByteArray();
    QTest::newRow("Wayland only") << QByteArray() << "wayland-0"_ba << QByteArray() << QByteArray();
    QTest::newRow("X11 only") << QByteArray() << QByteArray() << ":0"_ba << QByteArray();
    QTest::newRow("no display") << QByteArray() << QByteArray() << QByteArray() << QByteArray();
}

void TstDesktopSession::platformChoice()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, expected);
    QCOMPARE(preferredQpaPlatform(chosen, wayland, display), expected);
}

void TstDesktopSession::standardButtonsSpeakJapanese()
{
    // Loaded whatever the user's locale: an English desktop still gets Japanese dialogs.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // This box is built before the install, so the test starts from the English text and the later
    // Japanese text must come from installQtJapanese.
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    QCOMPARE(before.button(QDialogButtonBox::Cancel)->text(), u"Cancel"_s);

    // The message names the system package that carries the qtbase Japanese catalogue, so a
    // failure points at the missing package.
    QVERIFY2(installQtJapanese(*qApp), "qtbase_ja is installed (qt6-translations-l10n)");
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), u"キャンセル"_s);
    QMessageBox question;
    question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // The message box buttons keep their mnemonic in parentheses, so the expected texts include
    // the (&Y) and (&N) suffixes.
    QCOMPARE(question.button(QMessageBox::Yes)->text(), u"はい(&Y)"_s);
    QCOMPARE(question.button(QMessageBox::No)->text(), u"いいえ(&N)"_s);
}

QTEST_MAIN(TstDesktopSession)
#include "tst_desktopsession.moc"
