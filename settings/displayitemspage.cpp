/*
 * Builds the "表示項目" page and ties each of its controls to the settings model. Every two- or
 * three-way option group passes the chosen index to a handler, which stores it in the settings and
 * then marks that option. selectFromRecord selects each group from the stored record, and that
 * runs the same handlers. fill shows the two panels' fonts and the login autostart state. The font
 * buttons, the autostart box and the reminder button act at once: they go through the platform,
 * the font picker or a separate panel.
 */
#include "displayitemspage.h"

#include "appcontext.h"
#include "bgrcolour.h"
#include "configenv.h"
#include "ontopnote.h"
#include "optiongroup.h"
#include "pagelayout.h"
#include "pickers.h"
#include "platform.h"
#include "reminderpanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace PageLayout;

namespace {

// Bold captions for the frames, white bordered boxes for the font names and centred light-grey
// boxes for the sizes.
const Look frameLook{.points = 9.75, .bold = true};
const Look nameLook{.points = 9.75, .border = true, .backColor = Bgr::white};
const Look sizeLook{.points = 9.75, .border = true, .centred = true, .backColor = Bgr::lightGrey};

// In every two-way group the off text comes first, so index 0 means "しない" and index 1 means "する"
// in the value stored.
QString offText()
{
    return QStringLiteral("しない");
}

QString onText()
{
    return QStringLiteral("する");
}

} // namespace

DisplayItemsPage::DisplayItemsPage(ConfigEnv &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    const auto *marking = &env.ctx.state.optionColors;

    auto *frame8 = frame(this, QStringLiteral("時計の表示"), 180, 585, 3500, 600, frameLook);
    // Index 0, 1 or 2 (upper, upper-middle, all three rows) goes to clockRows as it stands.
    m_option7 = new OptionGroup(
        {option(frame8, QStringLiteral("上段"), 180, 250, 960, 285),
         option(frame8, QStringLiteral("上中段"), 1170, 250, 915, 285),
         option(frame8, QStringLiteral("上中下段"), 2205, 250, 1140, 285)},
        [this](int i) { onClockRows(i); }, marking, this);
    named(m_option7, QStringLiteral("Option7"));

    auto *frame7 =
        frame(this, QStringLiteral("自動サマータイム表示"), 3870, 630, 3500, 600, frameLook);
    m_option6 = new OptionGroup(
        {option(frame7, offText(), 630, 250, 870, 195),
         option(frame7, onText(), 2205, 250, 825, 195)},
        [this](int i) { onAutoDst(i); }, marking, this);
    named(m_option6, QStringLiteral("Option6"));

    auto *frame12 = frame(this, QStringLiteral("秒表示"), 150, 1305, 3500, 600, frameLook);
    m_option11 = new OptionGroup(
        {option(frame12, offText(), 585, 250, 1095, 240),
         option(frame12, onText(), 2205, 250, 1095, 240)},
        [this](int i) { onSeconds(i); }, marking, this);
    named(m_option11, QStringLiteral("Option11"));

    auto *frame13 = frame(this, QStringLiteral("画面を常に手前に表示"), 3870, 1305, 3500, 600,
                          Look{.points = 9, .bold = true});
    m_option12 = new OptionGroup(
        {option(frame13, offText(), 600, 250, 960, 240),
         option(frame13, onText(), 2205, 250, 960, 240)},
        [this](int i) { onOnTop(i); }, marking, this);
    named(m_option12, QStringLiteral("Option12"));
    // The window manager may have dropped it: "する" chosen again asks again.
    connect(m_option12, &OptionGroup::chosenAgain, this,
            [this] { m_env.ctx.settings.tellAgain<&Settings::mainOnTop>(); });
    explainNoOnTop(env.ctx.platform, *m_option12, frame13, 150, 250, 3200, 240);
    // The schedule's reminders and the panel icon have a small window of their own: the free
    // strip under the seconds frame holds its button, before the check box beside it.
    m_reminderButton =
        button(this, QStringLiteral("予定の通知・パネルのアイコン…"), 180, 1965, 3470, 300);
    named(m_reminderButton, QStringLiteral("reminderSettings"));
    connect(m_reminderButton, &QPushButton::clicked, this, &DisplayItemsPage::showReminderPanel);

    // A clock meant to run all day: the desktop may start it at login (free room under the
    // always-on-top frame).
    m_autoStart =
        checkBox(this, QStringLiteral("ログイン時に自動で起動する"), 3960, 1965, 3300, 270);
    named(m_autoStart, QStringLiteral("autoStart"));
    connect(m_autoStart, &QCheckBox::clicked, this, &DisplayItemsPage::onAutoStart);

    auto *frame1 = frame(this, QStringLiteral("今日の言葉"), 180, 2295, 3495, 1680, frameLook);
    auto *frame16 =
        frame(frame1, QStringLiteral("表示"), 630, 300, 2805, 600, Look{.backColor = Bgr::grey});
    m_option1 = new OptionGroup(
        {option(frame16, offText(), 360, 250, 780, 180),
         option(frame16, onText(), 1710, 250, 780, 180)},
        [this](int i) { onWordPanel(i); }, marking, this);
    named(m_option1, QStringLiteral("Option1"));
    label(frame1, QStringLiteral("フォント名"), 135, 1000, 960, 240);
    label(frame1, QStringLiteral("サイズ"), 2025, 1000, 735, 240);
    m_label4[0] = label(frame1, QString(), 90, 1200, 1860, 300, nameLook);
    m_label4[1] = label(frame1, QString(), 2025, 1200, 510, 300, sizeLook);
    m_command1[0] = button(frame1, QStringLiteral("Font"), 2700, 1200, 555, 330);

    auto *frame2 = frame(this, QStringLiteral("メモ欄"), 3915, 2295, 3495, 1680, frameLook);
    auto *frame17 = frame(frame2, QStringLiteral("表示"), 450, 300, 2985, 600);
    m_option3 = new OptionGroup(
        {option(frame17, offText(), 540, 250, 1050, 195),
         option(frame17, onText(), 1800, 250, 1050, 195)},
        [this](int i) { onMemoPad(i); }, marking, this);
    named(m_option3, QStringLiteral("Option3"));
    label(frame2, QStringLiteral("フォント名"), 135, 1000, 870, 285);
    label(frame2, QStringLiteral("サイズ"), 2115, 1000, 870, 285);
    m_label6[0] = label(frame2, QString(), 90, 1200, 1860, 300, nameLook);
    m_label6[1] = label(frame2, QString(), 2025, 1200, 510, 300, sizeLook);
    m_command1[1] = button(frame2, QStringLiteral("Font"), 2700, 1200, 555, 330);

    // The controls are named with index k, and k reaches onPanelFont, which turns 0 into font slot
    // 3 and 1 into slot 4.
    for (int k = 0; k < 2; ++k) {
        const size_t i = size_t(k);
        named(m_label4[i], QStringLiteral("Label4"), k);
        named(m_label6[i], QStringLiteral("Label6"), k);
        named(m_command1[i], QStringLiteral("Command1"), k);
        connect(m_command1[i], &QPushButton::clicked, this, [this, k] { onPanelFont(k); });
    }
}

DisplayItemsPage::~DisplayItemsPage() = default;

// The autostart box is read from the desktop, not from the settings record, so it shows the state
// the desktop has now.
void DisplayItemsPage::fill()
{
    showPanelFont(3);
    showPanelFont(4);
    m_autoStart->setChecked(m_env.ctx.platform.startsAtLogin());
}

// Only element 1 of todaysWordShow and memoShow is read; the handlers write every element with
// setEach. Since a selection runs its handler, this also writes each value back.
void DisplayItemsPage::selectFromRecord()
{
    const Settings &s = m_env.ctx.settings.values();
    m_option1->select(s.todaysWordShow[1].toInt());
    m_option3->select(s.memoShow[1].toInt());
    m_option6->select(s.autoDst);
    m_option7->select(s.clockRows.toInt());
    m_option11->select(s.showSeconds);
    m_option12->select(s.mainOnTop.toInt());
}

// ConfigWindow calls this when the clock-format page reports the automatic choice and with 0 when
// automatic summer time is switched off, so this group follows the other page.
void DisplayItemsPage::selectAutoDst(int autoDst)
{
    m_option6->select(autoDst);
}

// On failure a message names the active window. The box is then read back from the platform in
// every case, so a change that failed snaps back.
void DisplayItemsPage::onAutoStart(bool on)
{
    Platform &platform = m_env.ctx.platform;
    if (!platform.setStartAtLogin(on)) {
        platform.showMessage(on ? QStringLiteral("ログイン時の自動起動を設定できませんでした。")
                                : QStringLiteral("ログイン時の自動起動を解除できませんでした。"),
                             platform.activeWindowCaption(), MsgButtons::Ok, MsgIcon::Exclamation);
    }
    // The box shows what the desktop will do.
    m_autoStart->setChecked(platform.startsAtLogin());
}

// The panel is made on first use and deletes itself when closed; the QPointer then turns null and
// the next click makes a new one. Each showing selects again from the record and brings the panel
// to the front.
void DisplayItemsPage::showReminderPanel()
{
    if (!m_reminderPanel) {
        m_reminderPanel = new ReminderPanel(m_env.ctx, this);
        m_reminderPanel->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_reminderPanel->selectFromRecord();
    m_reminderPanel->show();
    m_reminderPanel->raise();
    m_reminderPanel->activateWindow();
}

// Item 3 fills the word panel's labels and any other item fills the memo labels; both index
// itemFontName and itemFontSize by the item number.
void DisplayItemsPage::showPanelFont(int item)
{
    const Settings &s = m_env.ctx.settings.values();
    auto &labels = item == 3 ? m_label4 : m_label6;
    labels[0]->setText(s.itemFontName[size_t(item)].toText());
    labels[1]->setText(s.itemFontSize[size_t(item)].toText());
}

void DisplayItemsPage::onClockRows(int i)
{
    // Each handler stores first and marks after, so the mark always shows a value already in the
    // record.
    m_env.ctx.settings.set<&Settings::clockRows>(i);
    m_option7->mark(i);
}

void DisplayItemsPage::onAutoDst(int i)
{
    // autoDst and showSeconds are stored as 16-bit values, hence the narrowing of the index.
    m_env.ctx.settings.set<&Settings::autoDst>(qint16(i));
    m_option6->mark(i);
}

void DisplayItemsPage::onSeconds(int i)
{
    m_env.ctx.settings.set<&Settings::showSeconds>(qint16(i));
    m_option11->mark(i);
    // ConfigWindow connects this to time_para_disp, so the clock-format samples show or drop the
    // seconds.
    emit secondsChanged();
}

void DisplayItemsPage::onOnTop(int i)
{
    m_env.ctx.settings.set<&Settings::mainOnTop>(i);
    m_option12->mark(i);
}

void DisplayItemsPage::onWordPanel(int i)
{
    // setEach writes the same choice into every element, while selectFromRecord reads element 1
    // back.
    m_env.ctx.settings.setEach<&Settings::todaysWordShow>(i);
    m_option1->mark(i);
}

void DisplayItemsPage::onMemoPad(int i)
{
    m_env.ctx.settings.setEach<&Settings::memoShow>(i);
    m_option3->mark(i);
}

// For example, the memo pad's button has k = 1, which gives item 4.
void DisplayItemsPage::onPanelFont(int k)
{
    const int item = k + 3; // fontSlot: 3 the word panel, 4 the memo pages
    FontChoice picked = itemFont(m_env.ctx.settings.values(), item);
    // A cancelled dialog leaves the record exactly as it was.
    if (pickFont(m_env.ctx.platform, picked))
        storeItemFont(m_env.ctx.settings, item, picked);
    // The labels are refreshed even after a cancel; they then show the record unchanged.
    showPanelFont(item);
}
