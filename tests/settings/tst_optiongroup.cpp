/*
 * Checks OptionGroup, which ties a list of radio buttons to one action that takes the chosen
 * index, to an optional pair of mark colours, and to a single keyboard stop per group. The Group
 * fixture builds three options in a window and records each run of the action. Tests compare that
 * record with what selecting in code, clicking or pressing keys should trigger. Selecting in code
 * runs the action only when the clamped index differs from the selection, a click always runs it,
 * and exactly one option is checked afterwards.
 */
#include "optiongroup.h"
#include "pagelayout.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

/** Three options in a window, recording every run of the group's action. */
struct Group
{
    // Parent of the options and of the group, so all of them are destroyed with the fixture.
    QWidget window;
    // The colour for unmarked options first, the marked option's second; mark() paints with these.
    std::array<quint32, 2> colours{0, 16711680};
    QList<int> runs;
    OptionGroup *group;

    // marked false gives the group no colours, so mark() leaves text colours alone.
    explicit Group(bool marked = true)
    {
        QList<QRadioButton *> options;
        for (int i = 0; i < 3; ++i)
            options.append(
                PageLayout::option(&window, QString::number(i), 0, 300.0 * i, 1500, 285));
        group = new OptionGroup(
            options, [this](int i) { runs.append(i); }, marked ? &colours : nullptr, &window);
    }

    // Counts the checked options; the selection rule expects 1 after every step.
    int checkedCount() const
    {
        int n = 0;
        for (int i = 0; i < group->count(); ++i)
            n += group->option(i)->isChecked() ? 1 : 0;
        return n;
    }
};

class TstOptionGroup final : public QObject
{
    Q_OBJECT
private slots:
    void selectionRule_data();
    void selectionRule();
    void clickOnSelectedStaysSelected();
    void markColoursSelectedBlueOthersBlack();
    void unmarkedGroupKeepsColours();
    void screenReadersHearRadioButtons();
    void oneTabStopPerGroupArrowsChoose();
};

void TstOptionGroup::selectionRule_data()
{
    QTest::addColumn<int>("before");   // selected in code first, -1 none
    QTest::addColumn<bool>("byClick"); // then clicked, or selected in code
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("runs"); // runs of the second step

    // Code selection runs the action only on a change, clicks always run it, and indices clamp to
    // 0..2: 5 becomes 2, -3 becomes 0, and 9 becomes 2, which equals the selection and so runs
    // nothing.
    QTest::newRow("code select on a fresh group runs") << -1 << false << 1 << 1 << QList<int>{1};
    QTest::newRow("code select of another option runs") << 0 << false << 2 << 2 << QList<int>{2};
    QTest::newRow("code select of the selected option runs nothing")
        << 1 << false << 1 << 1 << QList<int>{};
    QTest::newRow("click on another option runs") << 0 << true << 1 << 1 << QList<int>{1};
    QTest::newRow("click on the selected option runs again")
        << 2 << true << 2 << 2 << QList<int>{2};
    QTest::newRow("index above the group clamps to the last")
        << -1 << false << 5 << 2 << QList<int>{2};
    QTest::newRow("negative index clamps to the first") << -1 << false << -3 << 0 << QList<int>{0};
    QTest::newRow("clamped index equal to the selected runs nothing")
        << 2 << false << 9 << 2 << QList<int>{};
}

void TstOptionGroup::selectionRule()
{
    QFETCH(int, before);
    QFETCH(bool, byClick);
    QFETCH(int, index);
    QFETCH(int, selected);
    QFETCH(QList<int>, runs);

    Group g;
    if (before >= 0)
        g.group->select(before);
    // The first step's run is cleared so that only the second step is compared.
    g.runs.clear();
    if (byClick)
        QTest::mouseClick(g.group->option(index), Qt::LeftButton);
    else
        g.group->select(index);

    QCOMPARE(g.runs, runs);
    QCOMPARE(g.group->selected(), selected);
    QCOMPARE(g.checkedCount(), 1);
    QVERIFY(g.group->option(selected)->isChecked());
}

void TstOptionGroup::clickOnSelectedStaysSelected()
{
    Group g;
    g.group->select(0);
    QTest::mouseClick(g.group->option(0), Qt::LeftButton);
    QTest::mouseClick(g.group->option(0), Qt::LeftButton);
    QVERIFY(g.group->option(0)->isChecked());
    QCOMPARE(g.checkedCount(), 1);
    // select(0) runs once and each of the two clicks on the already checked option runs again,
    // giving three runs of 0; the radio button does not uncheck.
    QCOMPARE(g.runs, (QList<int>{0, 0, 0}));
}

void TstOptionGroup::markColoursSelectedBlueOthersBlack()
{
    Group g;
    g.group->mark(0);
    // Marking 2 after 0 moves the colour rather than adding it: option 0 goes back to colours[0].
    g.group->mark(2);
    QCOMPARE(textColor(g.group->option(0)), 0u);
    QCOMPARE(textColor(g.group->option(1)), 0u);
    QCOMPARE(textColor(g.group->option(2)), 16711680u);
}

void TstOptionGroup::unmarkedGroupKeepsColours()
{
    Group g(false);
    // With no colours, a colour set by hand on option 1 survives mark(0).
    setTextColor(g.group->option(1), 255);
    g.group->mark(0);
    QCOMPARE(textColor(g.group->option(1)), 255u);
    QCOMPARE(textColor(g.group->option(0)), 0u);
}

void TstOptionGroup::screenReadersHearRadioButtons()
{
    Group g;
    g.group->select(1);
    for (int i = 0; i < 3; ++i) {
        // Each option reports the RadioButton role, its text as the name, and checked only for the
        // selected option 1.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(g.group->option(i));
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::RadioButton);
        QCOMPARE(a->text(QAccessible::Name), QString::number(i));
        QCOMPARE(a->state().checked, i == 1);
    }
    // The blue marking stays on the chosen option.
    g.group->mark(1);
    QCOMPARE(textColor(g.group->option(1)), 16711680u);
}

void TstOptionGroup::oneTabStopPerGroupArrowsChoose()
{
    // A button, two groups side by side, a button: four Tab stops.
    QWidget window;
    // Created first and last so that the Tab chain runs before, group A, group B, after.
    auto *before = new QPushButton(QStringLiteral("before"), &window);
    QList<int> runsA, runsB;
    QList<QRadioButton *> a, b;
    for (int i = 0; i < 3; ++i)
        a.append(PageLayout::option(&window, QStringLiteral("a%1").arg(i), 0, 400 + 300.0 * i, 1500,
                                    285));
    for (int i = 0; i < 2; ++i)
        b.append(PageLayout::option(&window, QStringLiteral("b%1").arg(i), 2000 + 1500.0 * i, 400,
                                    1400, 285));
    auto *after = new QPushButton(QStringLiteral("after"), &window);
    after->move(0, 200);
    std::array<quint32, 2> colours{0, 16711680};
    auto *groupA = new OptionGroup(
        a, [&](int i) { runsA.append(i); }, &colours, &window);
    auto *groupB = new OptionGroup(
        b, [&](int i) { runsB.append(i); }, &colours, &window);
    groupA->select(1);
    groupB->select(0);
    runsA.clear();
    runsB.clear();
    window.show();
    // The window must be active before key clicks can reach a focused widget.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    before->setFocus();
    // Tab enters each group only at its selected option, a[1] and b[0], and skips the unselected
    // ones.
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), a[1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), b[0]);

    // An arrow chooses the next option, as a click would: checked, focused, action run.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), b[1]);
    QCOMPARE(groupB->selected(), 1);
    QVERIFY(b[1]->isChecked() && !b[0]->isChecked());
    QCOMPARE(runsB, QList<int>{1});
    QVERIFY(runsA.isEmpty());

    // Tab now stops at the newly chosen option.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), a[1]);
    // Up from a[1] selects a[0]; two Downs then select a[1] and a[2], so runsA is 0, 1, 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(groupA->selected(), 0);
    QCOMPARE(QApplication::focusWidget(), a[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(groupA->selected(), 2);
    QCOMPARE(runsA, (QList<int>{0, 1, 2}));
    QCOMPARE(groupB->selected(), 1); // the other group is untouched
    // From a[2] Tab goes to b[1], group B's newly selected option.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), b[1]);
}

QTEST_MAIN(TstOptionGroup)
#include "tst_optiongroup.moc"
