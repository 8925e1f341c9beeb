/*
 * Builds the clock-format page for the clock row chosen by the state's editRow: the row choice,
 * six fixed cities plus a picker for any other zone, seven format samples, the background and text
 * colours, and the font. Each option group runs a handler on selection that writes the settings
 * model. time_para_disp then reads the model back and refreshes every control for the row. It is
 * called after the edited row or its zone changes, and when the model reports a rowZone change for
 * the edited row. A row with a non-empty rowZone uses that zone instead of the six cities: the
 * city options are cleared and the zone's Japanese name is shown under the picker button.
 */
#include "clockformatpage.h"

#include "appcontext.h"
#include "citypickerdialog.h"
#include "cityzones.h"
#include "colours.h"
#include "configenv.h"
#include "formatdatetime.h"
#include "optiongroup.h"
#include "pagelayout.h"
#include "pickers.h"
#include "platform.h"
#include "worldclock.h"
#include "zonecatalogue.h"
#include "zonetime.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

using namespace PageLayout;

namespace {

constexpr int formatCount = 7;

/**
 * Puts a sample on its option, shortened with "…" where a long city suffix would run past the
 * option (the last two stop short of the 背景色 button); the whole text stays in its tooltip
 * and is what a screen reader reads.
 */
void showSample(QRadioButton *option, const QString &text)
{
    // The room is the text area that the style gives the radio button, so the indicator circle is
    // left out of the width.
    QStyleOptionButton o;
    o.initFrom(option);
    const int room =
        option->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, option).width();
    const QString shown = option->fontMetrics().elidedText(text, Qt::ElideRight, room);
    option->setText(shown);
    // The tooltip and accessible name are set only when the text was shortened. They are cleared
    // otherwise, so that a previous long city's text does not linger on a sample that now fits.
    option->setToolTip(shown == text ? QString() : text);
    option->setAccessibleName(shown == text ? QString() : text);
}

} // namespace

QStringList clockSamples(double cityTime, const QString &citySuffix, bool withSeconds)
{
    QStringList samples;
    for (int i = 0; i < formatCount; ++i)
        samples.append(formatDateTime(cityTime, clockRowPattern(i, withSeconds)) + citySuffix);
    return samples;
}

ClockFormatPage::ClockFormatPage(ConfigEnv &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    // The state's optionColors are handed only to the row group. The city and format groups get
    // nullptr.
    const auto *marking = &env.ctx.state.optionColors;
    const Look frameLook{.points = 9.75, .bold = true};

    auto *frame10 = frame(this, QStringLiteral("編集する時計"), 150, 540, 3200, 735, frameLook);
    m_option10 = new OptionGroup(
        {option(frame10, QStringLiteral("上段"), 225, 360, 780, 240, Look{.points = 9.75}),
         option(frame10, QStringLiteral("中段"), 1260, 360, 915, 180, Look{.backColor = Bgr::grey}),
         option(frame10, QStringLiteral("下段"), 2205, 360, 915, 180)},
        [this](int i) { onEditRow(i); }, marking, this);
    named(m_option10, QStringLiteral("Option10"));

    auto *frame3 = frame(this, QStringLiteral("地　域"), 150, 1260, 3195, 2940, frameLook);
    const Look cityLook{
        .points = 9.75, .fontName = QStringLiteral("ＭＳ ゴシック"), .foreColor = 0};
    QList<QRadioButton *> cities(cityCount);
    cities[0] = option(frame3, QStringLiteral("日本"), 250, 300, 1965, 225,
                       Look{.points = 9.75, .foreColor = 0});
    cities[1] = option(frame3, QStringLiteral("米(ＬＡ) -17Hr"), 250, 765, 2010, 225, cityLook);
    cities[2] = option(frame3, QStringLiteral("米(ｼｶｺﾞ) -15Hr"), 250, 1260, 1995, 225, cityLook);
    cities[3] = option(frame3, QStringLiteral("米(NY)   -14Hr"), 250, 1710, 2145, 225, cityLook);
    // The list index, not the order of creation, is the city number that onCity receives. So 独 is
    // city 5 and 英 is city 4, even though 独 sits higher in the frame.
    cities[5] = option(frame3, QStringLiteral("独       - 8Hr"), 250, 2160, 2055, 225, cityLook);
    cities[4] = option(frame3, QStringLiteral("英(UTC)  - 9Hr"), 250, 2565, 2100, 225, cityLook);
    m_option5 = named(new OptionGroup(
                          cities, [this](int i) { onCity(i); }, nullptr, this),
                      QStringLiteral("Option5"));
    // Any other city of the world, in the room right of the six.
    m_otherCity = named(button(frame3, QStringLiteral("その他の\n都市…"), 2265, 300, 870, 540),
                        QStringLiteral("OtherCity"));
    m_otherCity->setAccessibleName(QStringLiteral("その他の都市…"));
    m_zoneName = named(label(frame3, QString(), 2265, 900, 870, 480, Look{.foreColor = 0}),
                       QStringLiteral("ZoneName"));
    m_zoneName->setWordWrap(true);
    m_zoneName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto *frame4 = frame(this, QStringLiteral("書式と背景色"), 3510, 540, 3885, 2850, frameLook);
    // Created first so that it lies behind the samples.
    m_label15 = label(frame4, QString(), 45, 225, 3750, 2535,
                      Look{.border = true, .backColor = Bgr::white});
    named(m_label15, QStringLiteral("Label15"));
    const Look sampleLook{.backColor = Bgr::white};
    // The last two samples are 2730 wide instead of 3500, so they end at 200 + 2730 = 2930, short
    // of the 背景色 button that starts at 3015.
    const double tops[formatCount] = {360, 675, 990, 1350, 1665, 2025, 2340};
    QList<QRadioButton *> samples;
    for (int i = 0; i < formatCount; ++i) {
        samples.append(
            option(frame4, QString(), 200, tops[i], i < 5 ? 3500 : 2730, 285, sampleLook));
        // A sample keeps its place and shortens a long city's text itself (showSample).
        samples.last()->setProperty("elidesText", true);
    }
    m_option8 = named(new OptionGroup(
                          samples, [this](int i) { onFormat(i); }, nullptr, this),
                      QStringLiteral("Option8"));
    m_command7 = named(button(frame4, QStringLiteral("背景色"), 3015, 2385, 735, 330),
                       QStringLiteral("Command7"));

    auto *frame9 = frame(this, QStringLiteral("時計のフォント"), 3465, 3375, 3885, 870,
                         Look{.points = 9, .bold = true});
    m_label8 = label(frame9, QString(), 90, 360, 2220, 300,
                     Look{.points = 8.25, .border = true, .backColor = Bgr::white});
    named(m_label8, QStringLiteral("Label8"));
    m_label16 =
        label(frame9, QString(), 2385, 360, 510, 300,
              Look{.points = 9.75, .border = true, .centred = true, .backColor = Bgr::lightGrey});
    named(m_label16, QStringLiteral("Label16"));
    m_command2 = named(button(frame9, QStringLiteral("Font"), 2970, 360, 500, 330),
                       QStringLiteral("Command2"));
    m_command6 = button(frame9, QStringLiteral("色"), 3500, 360, 330, 330,
                        Look{.points = 8.25, .fontName = QStringLiteral("ＭＳ ゴシック")});
    named(m_command6, QStringLiteral("Command6"));

    connect(m_command7, &QPushButton::clicked, this, &ClockFormatPage::onBackColor);
    connect(m_command6, &QPushButton::clicked, this, &ClockFormatPage::onForeColor);
    connect(m_command2, &QPushButton::clicked, this, &ClockFormatPage::onFont);
    connect(m_otherCity, &QPushButton::clicked, this, &ClockFormatPage::onOtherCity);
    // A row press on the main window may take the edited row to a city beyond the six.
    env.ctx.settings.follow<&Settings::rowZone>(this, [this](int r) {
        if (r == row())
            time_para_disp();
    });
}

ClockFormatPage::~ClockFormatPage() = default;

int ClockFormatPage::row() const
{
    // Clamping to the three rows keeps an out-of-range editRow from indexing past the per-row
    // arrays of the settings.
    return OptionGroup::clampIndex(m_env.ctx.state.editRow, 3);
}

void ClockFormatPage::time_para_disp()
{
    AppContext &ctx = m_env.ctx;
    const Settings &s = ctx.settings.values();
    const auto r = size_t(row());
    const QByteArray &zone = s.rowZone[r];
    // A row beyond the six shows none of them: its name stands under その他の都市….
    if (zone.isEmpty())
        m_option5->select(s.rowCity[r].toInt());
    else
        m_option5->clear();
    emit autoDstShown(s.autoDst);
    m_zoneName->setText(zone.isEmpty() ? QString() : japaneseCityName(zone));
    colourZoneName();

    // The city number is clamped to cityCount before it indexes citySuffix, so a stored value
    // outside the six cannot read past the array.
    const auto c = size_t(OptionGroup::clampIndex(s.rowCity[r].toInt(), cityCount));
    // The city's standard time: the summer-time hour is the main window's affair.
    const QDateTime now = ctx.platform.now();
    const QStringList texts =
        zone.isEmpty() ? clockSamples(cityTime(int(c), now, false, false).serial,
                                      ctx.settings.world().citySuffix[c], s.showSeconds == 1)
                       : clockSamples(zoneTime(QTimeZone(zone), now, false, false).serial,
                                      zoneRowSuffix(zone), s.showSeconds == 1);
    for (int i = 0; i < formatCount; ++i)
        showSample(m_option8->option(i), texts[i]);

    // The format is selected after the sample texts are in place, so the selected option already
    // shows the new row's text.
    m_option8->select(s.rowFormat[r].toInt());
    showSampleFore(Bgr::fromStored(s.itemForeColor[r].toNumber()));
    showSampleBack(Bgr::fromStored(s.rowBackColor[r].toNumber()));
    fillFontLabels();
}

void ClockFormatPage::fillSampleColors()
{
    showSampleFore(
        Bgr::fromStored(m_env.ctx.settings.values().itemForeColor[size_t(row())].toNumber()));
}

void ClockFormatPage::fillFontLabels()
{
    const Settings &s = m_env.ctx.settings.values();
    m_label8->setText(s.itemFontName[size_t(row())].toText());
    m_label16->setText(s.itemFontSize[size_t(row())].toText());
}

void ClockFormatPage::setCityRed(int city, bool isRed)
{
    if (QRadioButton *o = m_option5->option(city))
        setTextColor(o, isRed ? Bgr::red : Bgr::black);
}

void ClockFormatPage::colourZoneName()
{
    const Settings &s = m_env.ctx.settings.values();
    const QByteArray &zone = s.rowZone[size_t(row())];
    // Red marks summer time in effect at the platform's current time. A row without a zone is
    // always black.
    const bool summer =
        !zone.isEmpty() && zoneOffsets(QTimeZone(zone), m_env.ctx.platform.now()).summer;
    PageLayout::applyLook(m_zoneName, Look{.foreColor = double(summer ? Bgr::red : Bgr::black)});
}

void ClockFormatPage::selectEditRow(int row)
{
    m_option10->select(row);
}

void ClockFormatPage::selectCity(int city)
{
    // For a row with a zone, the city options stay cleared, the same as in time_para_disp.
    if (m_env.ctx.settings.values().rowZone[size_t(row())].isEmpty())
        m_option5->show(city);
    else
        m_option5->clear();
}

void ClockFormatPage::showSampleBack(quint32 bgr)
{
    for (int i = 0; i < formatCount; ++i)
        colourControl(m_option8->option(i), bgr, keepColour);
    colourControl(m_label15, bgr, keepColour);
}

void ClockFormatPage::showSampleFore(quint32 bgr)
{
    for (int i = 0; i < formatCount; ++i)
        setTextColor(m_option8->option(i), bgr);
}

void ClockFormatPage::onEditRow(int i)
{
    // editRow has to be stored first, because row() reads it and time_para_disp depends on row().
    m_env.ctx.state.editRow = i;
    time_para_disp();
    m_option10->mark(i);
}

void ClockFormatPage::onCity(int i)
{
    AppContext &ctx = m_env.ctx;
    // City i is passed with an empty zone id, whereas onZoneChosen passes city 0 together with the
    // chosen zone.
    setRowCity(ctx.settings, row(), {i, {}}, ctx.platform.now());
}

void ClockFormatPage::onOtherCity()
{
    // Not modal: the main window goes on ticking and the other pages stay in reach.
    auto *picker = new CityPickerDialog(m_env.ctx.platform.now(), this);
    // The picker is freed when it closes. open() returns at once, so the rest of the work happens
    // in onZoneChosen.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &CityPickerDialog::zoneChosen, this, &ClockFormatPage::onZoneChosen);
    picker->open();
}

void ClockFormatPage::onZoneChosen(const QByteArray &zone)
{
    SettingsModel &model = m_env.ctx.settings;
    // A zone that is new to chosenZones is appended while the list holds fewer than maxChosenZones
    // entries; a zone already listed leaves the list alone. The edited row takes the zone in every
    // case.
    if (!model.values().chosenZones.contains(zone)) {
        QList<QByteArray> chosen = model.values().chosenZones;
        if (chosen.size() < maxChosenZones)
            chosen.append(zone);
        model.set<&Settings::chosenZones>(chosen);
    }
    setRowCity(model, row(), {0, zone}, m_env.ctx.platform.now());
    time_para_disp();
}

void ClockFormatPage::onFormat(int i)
{
    m_env.ctx.settings.set<&Settings::rowFormat>(row(), i);
}

void ClockFormatPage::onBackColor()
{
    const Settings &s = m_env.ctx.settings.values();
    const auto r = size_t(row());
    pickStoredColour<&Settings::rowBackColor>(m_env.ctx.platform, m_env.ctx.settings, int(r));
    // The colour is read back from the record after the picker returns, so the samples show
    // whatever is stored, whether or not the user changed it.
    showSampleBack(Bgr::fromStored(s.rowBackColor[r].toNumber()));
}

void ClockFormatPage::onForeColor()
{
    const Settings &s = m_env.ctx.settings.values();
    const auto r = size_t(row());
    pickStoredColour<&Settings::itemForeColor>(m_env.ctx.platform, m_env.ctx.settings, int(r));
    showSampleFore(Bgr::fromStored(s.itemForeColor[r].toNumber()));
}

void ClockFormatPage::onFont()
{
    const int r = row();
    FontChoice picked = itemFont(m_env.ctx.settings.values(), r);
    // The font is stored only when pickFont reports a choice. The labels are refreshed either way.
    if (pickFont(m_env.ctx.platform, picked))
        storeItemFont(m_env.ctx.settings, r, picked);
    fillFontLabels();
}
