/*
 * Builds a fixed-size dialog of three two-choice option groups, a minutes spin box and a
 * time-of-day box, each writing its setting into the settings model as soon as it changes. The
 * constructor lays out every control first and only then calls selectFromRecord, so the handlers
 * are already connected when the stored values are copied in. Choosing an option also marks it in
 * the shared option colours. enableCloseChoice ties the close-box choices to the tray-icon setting
 * and to the platform's tray, and runs both from the tray handler and on loading.
 */
#include "reminderpanel.h"

#include "appcontext.h"
#include "optiongroup.h"
#include "pagelayout.h"
#include "platform.h"
#include "twips.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <algorithm>

using namespace PageLayout;
using namespace Qt::StringLiterals;

namespace {

const Look frameLook{.points = 9.75, .bold = true};

constexpr double panelWidth = 4500;
constexpr double panelHeight = 3700;

} // namespace

ReminderPanel::ReminderPanel(AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"reminderPanel"_s);
    setWindowTitle(u"予定の通知とパネルのアイコン"_s);
    setFixedSize(Twips::toPx(panelWidth), Twips::toPx(panelHeight));
    // All three option groups mark their chosen option with the same colours from the runtime
    // state.
    const auto *marking = &ctx.state.optionColors;
    SettingsModel &model = ctx.settings;

    auto *remind = frame(this, u"予定を通知する"_s, 150, 120, 4200, 600, frameLook);
    m_reminders = new OptionGroup(
        {option(remind, u"しない"_s, 600, 250, 1200, 270),
         option(remind, u"する"_s, 2400, 250, 1200, 270)},
        [this, &model](int i) {
            // The option index is the stored value: 0 for the first choice, 1 for the second.
            model.set<&Settings::remindersOn>(qint16(i));
            m_reminders->mark(i);
        },
        marking, this);
    named(m_reminders, u"remindersOn"_s);

    label(this, u"何分前に通知（0：時刻にだけ）"_s, 240, 870, 2700, 285);
    m_minutesBefore = new QSpinBox(this);
    named(m_minutesBefore, u"reminderMinutesBefore"_s);
    // QSpinBox clamps setValue to this range, so a stored 200 shows as 120 and, through
    // valueChanged, is written back as 120.
    m_minutesBefore->setRange(0, 120);
    m_minutesBefore->setSuffix(u" 分前"_s);
    m_minutesBefore->setAccessibleName(u"何分前に通知"_s);
    Twips::setGeometry(m_minutesBefore, 3000, 810, 1260, 405);
    connect(m_minutesBefore, &QSpinBox::valueChanged, this, [&model](int minutes) {
        model.set<&Settings::reminderMinutesBefore>(qint16(minutes));
    });

    label(this, u"時刻のない予定を通知する時刻"_s, 240, 1320, 2700, 285);
    m_morning = new QTimeEdit(this);
    named(m_morning, u"reminderMorningTime"_s);
    m_morning->setDisplayFormat(u"HH:mm"_s);
    m_morning->setAccessibleName(u"時刻のない予定を通知する時刻"_s);
    Twips::setGeometry(m_morning, 3000, 1275, 1260, 405);
    connect(m_morning, &QTimeEdit::timeChanged, this, [&model](QTime time) {
        // Stored as minutes since midnight: 08:30 gives 8 * 60 + 30 = 510.
        model.set<&Settings::reminderMorningTime>(qint16(time.hour() * 60 + time.minute()));
    });

    auto *tray = frame(this, u"パネルにアイコンを表示する"_s, 150, 1800, 4200, 600, frameLook);
    m_trayIcon = new OptionGroup(
        {option(tray, u"しない"_s, 600, 250, 1200, 270),
         option(tray, u"する"_s, 2400, 250, 1200, 270)},
        [this, &model](int i) {
            model.set<&Settings::trayIconOn>(qint16(i));
            m_trayIcon->mark(i);
            // Runs after the set, so enableCloseChoice reads the new value from the model.
            enableCloseChoice();
        },
        marking, this);
    named(m_trayIcon, u"trayIconOn"_s);

    auto *closeBox = frame(this, u"閉じるボタンで"_s, 150, 2490, 4200, 600, frameLook);
    m_closeBox = new OptionGroup(
        {option(closeBox, u"終了する"_s, 600, 250, 1500, 270),
         option(closeBox, u"パネルへ隠す"_s, 2400, 250, 1700, 270)},
        [this, &model](int i) {
            model.set<&Settings::closeToTray>(qint16(i));
            m_closeBox->mark(i);
        },
        marking, this);
    named(m_closeBox, u"closeToTray"_s);

    auto *done = button(this, u"閉じる"_s, 3150, 3210, 1200, 360);
    named(done, u"reminderPanelClose"_s);
    connect(done, &QPushButton::clicked, this, &QWidget::close);

    selectFromRecord();
    growToFit(this);
}

void ReminderPanel::selectFromRecord()
{
    const Settings &s = m_ctx.settings.values();
    // Any stored value other than 1, including out-of-range ones, shows the first choice.
    m_reminders->show(s.remindersOn == 1 ? 1 : 0);
    m_reminders->mark(m_reminders->selected());
    m_minutesBefore->setValue(s.reminderMinutesBefore);
    // Clamped to one day's minutes so QTime gets a valid hour and minute: 510 gives 08:30, a
    // negative value 00:00, and 1500 gives 23:59.
    const int morning = std::clamp(int(s.reminderMorningTime), 0, 24 * 60 - 1);
    m_morning->setTime(QTime(morning / 60, morning % 60));
    m_trayIcon->show(s.trayIconOn == 1 ? 1 : 0);
    m_trayIcon->mark(m_trayIcon->selected());
    m_closeBox->show(s.closeToTray == 1 ? 1 : 0);
    m_closeBox->mark(m_closeBox->selected());
    enableCloseChoice();
}

void ReminderPanel::enableCloseChoice()
{
    // Both close choices are enabled only while the stored tray setting is exactly 1 and the
    // platform reports a tray; otherwise they are greyed out but keep their stored choice.
    const bool on = m_ctx.settings.values().trayIconOn == 1 && m_ctx.platform.trayAvailable();
    for (int i = 0; i < m_closeBox->count(); ++i)
        m_closeBox->option(i)->setEnabled(on);
}
