/*
 * Settings page for the calendar: three two-choice option groups (language, auto-open, on top),
 * nine font rows (seven weekday columns, the title, and an all-items row), and colour buttons for
 * the backgrounds and holidays. Each choice is written straight to the SettingsModel. fill()
 * writes a default font and size into empty items and shows every row, and selectFromRecord() sets
 * the option groups from the stored values. The size column follows calendarFontSizesChanged and
 * each showEvent, showing the title size the calendar computed when there is one.
 */
#include "calendarpage.h"

#include "appcontext.h"
#include "bgrcolour.h"
#include "configenv.h"
#include "lookbuilder.h"
#include "ontopnote.h"
#include "optiongroup.h"
#include "pagelayout.h"
#include "pickers.h"
#include "platform.h"
#include "settings.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace PageLayout;

namespace {

// Item indexes: 0 to 6 are the weekday columns, 7 is the title, 8 is the all-items row; the
// per-item arrays hold all nine.
constexpr int titleItem = 7;
constexpr int allItem = 8;

// Example: j = 2 gives 700 + 600 = 1300. Weekday 6 sits at 2500, the title above them at 300, and
// the all-items row below at 2880.
double rowTop(int j)
{
    if (j == titleItem)
        return 300;
    if (j == allItem)
        return 2880;
    return 700 + 300 * j;
}

/** The columns an item's change reaches: its own, or all seven for the all-items row. */
QList<int> columnsOf(int j)
{
    // The title row is not in this list: callers store and show it separately when j is the
    // all-items row, and for the title itself the list is empty.
    if (j == allItem)
        return {0, 1, 2, 3, 4, 5, 6};
    if (j < titleItem)
        return {j};
    return {};
}

} // namespace

CalendarPage::CalendarPage(ConfigEnv &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    buildOptions();
    buildFontRows();
    buildColours();
    connect(&m_env.ctx, &AppContext::calendarFontSizesChanged, this, &CalendarPage::showFontSizes);
}

CalendarPage::~CalendarPage() = default;

void CalendarPage::buildOptions()
{
    AppContext &ctx = m_env.ctx;
    const auto *marking = &ctx.state.optionColors;

    QGroupBox *language = frame(this, u"言語"_s, 315, 400, 2130, 600);
    m_option2 = new OptionGroup(
        {option(language, u"日本語"_s, 180, 225, 960, 285),
         option(language, u"英語"_s, 1215, 225, 780, 285)},
        [this](int i) {
            m_env.ctx.settings.set<&Settings::calLanguage>(i);
            m_option2->mark(i);
        },
        marking, this);

    QGroupBox *autoOpen = frame(this, u"自動立ち上げ"_s, 2610, 400, 2085, 600);
    m_option4 = new OptionGroup(
        {option(autoOpen, u"しない"_s, 270, 225, 870, 285),
         option(autoOpen, u"する"_s, 1260, 225, 735, 285)},
        [this](int i) {
            m_env.ctx.settings.set<&Settings::calAutoOpen>(i);
            m_option4->mark(i);
        },
        marking, this);

    QGroupBox *onTop = frame(this, u"常に手前に表示"_s, 4815, 400, 2445, 600);
    m_option13 = new OptionGroup(
        {option(onTop, u"しない"_s, 180, 225, 870, 285),
         option(onTop, u"する"_s, 1305, 225, 870, 285)},
        [this](int i) {
            m_env.ctx.settings.set<&Settings::calOnTop>(i);
            m_option13->mark(i);
        },
        marking, this);
    // The window manager may have dropped it: "する" chosen again asks again.
    connect(m_option13, &OptionGroup::chosenAgain, this,
            [this] { m_env.ctx.settings.tellAgain<&Settings::calOnTop>(); });
    explainNoOnTop(m_env.ctx.platform, *m_option13, onTop, 90, 225, 2265, 285);
    named(m_option2, u"Option2"_s);
    named(m_option4, u"Option4"_s);
    named(m_option13, u"Option13"_s);
}

void CalendarPage::selectFromRecord()
{
    const Settings &s = m_env.ctx.settings.values();
    // Any odd language number means English.
    m_option2->select(s.calLanguage.toInt() & 1);
    m_option4->select(s.calAutoOpen.toInt());
    m_option13->select(s.calOnTop.toInt());
}

void CalendarPage::buildFontRows()
{
    QGroupBox *box = frame(this, u"文字指定"_s, 315, 1080, 5100, 3255);
    const std::array<QString, 7> days{u"日"_s, u"月"_s, u"火"_s, u"水"_s,
                                      u"木"_s, u"金"_s, u"土"_s};
    for (int j = 0; j < 9; ++j) {
        const size_t i = size_t(j);
        const double top = rowTop(j);
        if (j < titleItem)
            label(box, days[i], 150, top, 240, 240);
        else if (j == titleItem)
            label(box, u"年/月"_s, 135, top, 420, 240, look().pt(8.25));
        else
            label(box, u"(全部)"_s, 90, 2925, 510, 240);
        m_label20[i] = label(box, QString(), 900, top, 2085, 285, look().border().back(Bgr::white));
        m_label21[i] = label(box, QString(), j == allItem ? 3105 : 3100, top, 645, 285,
                             look().border().centred().back(Bgr::lightGrey));
        m_command11[i] =
            button(box, j == allItem ? u"全Font"_s : u"Font"_s, j == allItem ? 3795 : 3800, top,
                   645, 280, look().pt(j == allItem ? 8.25 : defaultPoints));
        m_command12[i] = button(box, j == allItem ? u"全色"_s : u"色"_s, 4500, top, 555, 280);
        const QString item = j < titleItem ? days[i] : (j == titleItem ? u"年/月"_s : u"全部"_s);
        // The value is the label's name for a screen reader; what it is, its description.
        m_label20[i]->setAccessibleDescription(item + u" フォント名"_s);
        m_label21[i]->setAccessibleDescription(item + u" サイズ"_s);
        m_command11[i]->setAccessibleName(item + u" フォント"_s);
        m_command12[i]->setAccessibleName(item + u" 文字色"_s);
        named(m_label20[i], u"Label20"_s, j);
        named(m_label21[i], u"Label21"_s, j);
        named(m_command11[i], u"Command11"_s, j);
        named(m_command12[i], u"Command12"_s, j);
        // j is captured by value, so each row's buttons act on their own item.
        connect(m_command11[i], &QPushButton::clicked, this, [this, j] { pickItemFont(j); });
        connect(m_command12[i], &QPushButton::clicked, this, [this, j] { pickItemColour(j); });
    }
}

void CalendarPage::buildColours()
{
    QGroupBox *back = frame(this, u"背景色"_s, 5490, 1080, 1815, 1275);
    label(back, u"年／月"_s, 135, 315, 870, 285, look().centred());
    // Index 0 is the title background and index 1 the day background; pickBackColour receives the
    // same index.
    m_command13[0] = button(back, u"色"_s, 1035, 225, 645, 280);
    m_command13[0]->setAccessibleName(u"年／月の背景色"_s);
    label(back, u"日"_s, 90, 540, 870, 285, look().centred());
    m_command13[1] = button(back, u"色"_s, 1035, 540, 645, 280);
    m_command13[1]->setAccessibleName(u"日の背景色"_s);
    m_command16 = button(back, u"休日色"_s, 360, 855, 1050, 330);
    for (int k = 0; k < 2; ++k) {
        named(m_command13[size_t(k)], u"Command13"_s, k);
        connect(m_command13[size_t(k)], &QPushButton::clicked, this,
                [this, k] { pickBackColour(k); });
    }
    named(m_command16, u"Command16"_s);
    connect(m_command16, &QPushButton::clicked, this, &CalendarPage::pickHolidayColour);

    QLabel *holidays =
        label(this, u"休日は Holiday.txt に　　　　\"2000/5/5\"形式で作成して下さい。"_s, 5490,
              2430, 1950, 780, look().pt(8.25).border());
    holidays->setWordWrap(true);
    holidays->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_command15 = named(button(this, u"カレンダーの表示"_s, 5580, 3240, 1770, 360), u"Command15"_s);
    connect(m_command15, &QPushButton::clicked, this, [this] {
        // With no calendar link set, the button does nothing.
        if (m_env.links.showCalendar)
            m_env.links.showCalendar();
    });

    // Taller than the classic 555 twips, so its third line shows; the button above moved up
    // a little to make room.
    QLabel *sizes = label(this, u"カレンダーの大きさを変えると自動的に文字の大きさも変化します。"_s,
                          5490, 3630, 1950, 645, look().pt(8.25).border());
    sizes->setWordWrap(true);
    sizes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CalendarPage::fill()
{
    SettingsModel &model = m_env.ctx.settings;
    for (int j = 0; j < 9; ++j) {
        const size_t i = size_t(j);
        // The defaults are written into the model, not just displayed, so the stored settings hold
        // them from then on.
        if (model.values().calFontName[i].isEmpty())
            model.set<&Settings::calFontName>(j, u"ＭＳ ゴシック"_s);
        if (model.values().calFontSize[i] == 0)
            model.set<&Settings::calFontSize>(j, 10);
        showRow(j);
    }
}

void CalendarPage::showRow(int j)
{
    const Settings &s = m_env.ctx.settings.values();
    m_label20[size_t(j)]->setText(s.calFontName[size_t(j)]);
    m_label21[size_t(j)]->setText(QString::number(s.calFontSize[size_t(j)]));
}

void CalendarPage::pickItemFont(int j)
{
    SettingsModel &model = m_env.ctx.settings;
    const Settings &s = model.values();
    const size_t i = size_t(j);
    // Stored flags count as set when nonzero; they are written back as -1 for set and 0 for clear.
    FontChoice picked{s.calFontName[i], double(s.calFontSize[i]), s.calFontBold[i] != 0,
                      s.calFontItalic[i] != 0};
    // A cancelled dialog changes nothing, not even through the all-items row's fan-out.
    if (!pickFont(m_env.ctx.platform, picked))
        return;
    const auto store = [&](int item) {
        // The four values of one item change in a single call.
        model.setTogether<&Settings::calFontName, &Settings::calFontSize, &Settings::calFontBold,
                          &Settings::calFontItalic>(item, picked.name, toInt16(picked.size),
                                                    qint16(picked.bold ? -1 : 0),
                                                    qint16(picked.italic ? -1 : 0));
    };
    // Example: j = 8 stores items 8, 7 and 0 to 6, all nine. j = 3 stores item 3 only, and j = 7
    // stores item 7 only, since its column list is empty.
    store(j);
    if (j == allItem)
        store(titleItem);
    const QList<int> columns = columnsOf(j);
    for (int c : columns)
        store(c);

    // The rows of this page first, so they are right even without a calendar.
    showRow(j);
    if (j == allItem)
        showRow(titleItem);
    for (int c : columns)
        showRow(c);
}

void CalendarPage::pickItemColour(int j)
{
    SettingsModel &model = m_env.ctx.settings;
    // The dialog starts from the item's stored colour; a false result means cancelled, and nothing
    // is stored.
    QString picked = model.values().calForeColor[size_t(j)].toText();
    if (!pickColor(m_env.ctx.platform, picked))
        return;
    // No row is redrawn, because this page shows no foreground colours.
    const auto store = [&](int item) { storeColour<&Settings::calForeColor>(model, item, picked); };
    store(j);
    if (j == allItem)
        store(titleItem);
    const QList<int> columns = columnsOf(j);
    for (int c : columns)
        store(c);
}

void CalendarPage::pickBackColour(int k)
{
    // Cancelled: a colour never chosen (0) must not blacken the calendar.
    pickStoredColour<&Settings::calBackColor>(m_env.ctx.platform, m_env.ctx.settings, k);
}

void CalendarPage::pickHolidayColour()
{
    // Takes effect at the calendar's next computation; nothing is recoloured now.
    pickStoredColour<&Settings::holidayColor>(m_env.ctx.platform, m_env.ctx.settings);
}

void CalendarPage::showFontSizes()
{
    const Settings &s = m_env.ctx.settings.values();
    // A computed title size above 0 replaces the stored one in the title row; 0 or less shows the
    // stored size.
    const int title = m_env.ctx.state.calTitleFontSize;
    for (int j = 0; j < 9; ++j) {
        // Only the size labels change; the font names keep what showRow last put there.
        const int size = j == titleItem && title > 0 ? title : s.calFontSize[size_t(j)];
        m_label21[size_t(j)]->setText(QString::number(size));
    }
}

void CalendarPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The calendar may have been resized while this page did not exist or was not on view.
    showFontSizes();
}
