/*
 * Builds the page for the title-bar text, the icon scale and the biorhythm inputs, and moves their
 * values between the boxes and the settings model. fill copies the stored title, scale, birth date
 * and weeks into the boxes and sets the target date to the platform's today; takeOverOnClose
 * writes the title and the corrected birth date back. The icon scale is stored only by its GO
 * button and the automatic-opening option at once, while the biorhythm button stores birth date
 * and weeks before showing and drawing the chart. The two result labels follow the context's
 * bioResultsChanged signal.
 */
#include "titlebiopage.h"

#include "appcontext.h"
#include "biowindow.h"
#include "configenv.h"
#include "lookbuilder.h"
#include "optiongroup.h"
#include "pagelayout.h"
#include "pagetexts.h"
#include "platform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using namespace PageLayout;

namespace {

// A date typed in three boxes (year, month, day) under their captions, with the format hint
// beside the year; a screen reader hears the frame's caption with each box's.
std::array<QLineEdit *, 3> dateBoxes(QGroupBox *frame, const QString &name,
                                     const std::array<double, 3> &tops, double yearWidth,
                                     double hintLeft)
{
    // The three caption characters label the rows and also end each box's accessible name.
    const std::array<QString, 3> ymd{u"年"_s, u"月"_s, u"日"_s};
    std::array<QLineEdit *, 3> boxes{};
    for (size_t i = 0; i < 3; ++i) {
        label(frame, ymd[i], 225, tops[i], 330, 330, look().pt(12));
        // The year box starts further left and takes the caller's width; the month and day boxes
        // share a width of 400.
        boxes[i] = lineBox(frame, i == 0 ? 675 : 720, tops[i], i == 0 ? yearWidth : 400, 285,
                           look().pt(9.75));
        boxes[i]->setAccessibleName(frame->title() + u' ' + ymd[i]);
        // Each box is named after the given name with its row index 0, 1 or 2.
        named(boxes[i], name, int(i));
    }
    // The hint sits at the year row's height; hintLeft places it after the year box, whose width
    // differs between the two frames.
    label(frame, u"１９９９形式"_s, hintLeft, 315, 1005, 285);
    return boxes;
}

} // namespace

TitleBioPage::TitleBioPage(ConfigEnv &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    buildTitle();
    buildBio();
    // Connected after both parts are built, so the signal always finds the labels.
    connect(&m_env.ctx, &AppContext::bioResultsChanged, this, &TitleBioPage::showBioResults);
}

TitleBioPage::~TitleBioPage() = default;

void TitleBioPage::buildTitle()
{
    QGroupBox *title = frame(this, u"タイトルバーの入力"_s, 180, 495, 5145, 735);
    picture(title, Art::ProgramIcon, 0, 45, 225, 345, 345);
    m_text2 = lineBox(title, 450, 225, 3480, 420, look().pt(14.25).font(u"ＭＳ ゴシック"_s));
    m_text2->setAccessibleName(title->title());
    named(m_text2, u"Text2"_s);
    label(title, u"(無しは空白)"_s, 4050, 315, 1050, 240);

    QGroupBox *icons = frame(this, u"ｱｲｺﾝの大きさ"_s, 5445, 495, 1905, 735);
    picture(icons, Art::NormalTime, 0, 45, 225, 300, 300);
    m_text3 = lineBox(icons, 405, 180, 825, 360, look().pt(11.25).centred());
    m_text3->setAccessibleName(icons->title());
    named(m_text3, u"Text3"_s);
    m_command4 = named(button(icons, u"GO"_s, 1305, 225, 510, 285), u"Command4"_s);
    connect(m_command4, &QPushButton::clicked, this, &TitleBioPage::iconScaleGo);
}

void TitleBioPage::buildBio()
{
    QGroupBox *bio = frame(this, u"バイオリズム"_s, 225, 1305, 7125, 2985);

    QGroupBox *birth = frame(bio, u"生年月日"_s, 135, 270, 2670, 2445);
    m_text6 = dateBoxes(birth, u"Text6"_s, {315, 675, 1080}, 600, 1350);
    // Left empty here; showBioResults fills both labels from the context's results.
    m_label24[0] = label(birth, QString(), 200, 1575, 2220, 375, look().font(u"ＭＳ ゴシック"_s));
    m_label24[1] =
        label(birth, QString(), 200, 2025, 2220, 285, look().pt(8.25).font(u"ＭＳ ゴシック"_s));
    named(m_label24[0], u"Label24"_s, 0);
    named(m_label24[1], u"Label24"_s, 1);

    QGroupBox *target = frame(bio, u"表示日"_s, 2880, 315, 2670, 1455);
    m_text7 = dateBoxes(target, u"Text7"_s, {270, 675, 1080}, 690, 1530);
    m_command9 = named(button(target, u"本日を指定"_s, 1395, 1080, 1095, 330), u"Command9"_s);
    connect(m_command9, &QPushButton::clicked, this, &TitleBioPage::today);

    QGroupBox *autoOpen = frame(bio, u"自動立ち上げ"_s, 2880, 1890, 2670, 825);
    QRadioButton *off = option(autoOpen, u"しない"_s, 135, 360, 960, 285);
    QRadioButton *on = option(autoOpen, u"す　る"_s, 1260, 360, 960, 285);
    m_option9 = new OptionGroup(
        {off, on},
        [this](int i) {
            // Writes the choice at once, without waiting for the page to close.
            m_env.ctx.settings.set<&Settings::bioAutoOpen>(qint16(i));
            m_option9->mark(i);
        },
        &m_env.ctx.state.optionColors, this);
    named(m_option9, u"Option9"_s);

    QGroupBox *weeks = frame(bio, u"表示週"_s, 5670, 360, 1275, 915);
    label(weeks, u"±"_s, 90, 450, 285, 285, look().pt(9.75));
    m_text8 = lineBox(weeks, 315, 405, 555, 330, look().pt(9.75).centred());
    m_text8->setAccessibleName(weeks->title());
    named(m_text8, u"Text8"_s);
    label(weeks, u"週"_s, 900, 450, 330, 240);

    // The caption needs two lines on a button this narrow.
    m_command8 = button(bio, u"バイオリズム\nの表示"_s, 5760, 1530, 1230, 510);
    m_command8->setAccessibleName(u"バイオリズムの表示"_s);
    named(m_command8, u"Command8"_s);
    connect(m_command8, &QPushButton::clicked, this, &TitleBioPage::showBio);

    label(bio, u"＊バイオリズムのコメント内容は国際バイオリズム協会ＨＰから引用"_s, 180, 2745, 5235,
          195, look().pt(8.25));
}

void TitleBioPage::fill()
{
    const Settings &s = m_env.ctx.settings.values();
    m_text2->setText(s.titleBarText);
    m_text3->setText(s.iconScale.toText());
    m_text6[0]->setText(s.birthYear.toText());
    m_text6[1]->setText(s.birthMonth.toText());
    m_text6[2]->setText(s.birthDay.toText());
    // The target date is not stored: each filling resets it to the platform's current date.
    today();
    m_text8->setText(s.bioWeeks.toText());
    // Shows results already computed before the page was filled.
    showBioResults();
}

void TitleBioPage::selectFromRecord()
{
    m_option9->select(m_env.ctx.settings.values().bioAutoOpen);
}

void TitleBioPage::iconScaleGo()
{
    // The typed text is parsed into a value and its normalised text; the box is rewritten only
    // when they differ, so an entry already in normal form is left as typed.
    const PageTexts::IconScale scale = PageTexts::iconScaleFromText(m_text3->text());
    m_env.ctx.settings.set<&Settings::iconScale>(scale.value);
    if (scale.text != m_text3->text())
        m_text3->setText(scale.text);
}

void TitleBioPage::today()
{
    const PageTexts::DateParts parts = PageTexts::dateParts(m_env.ctx.platform.now().date());
    m_text7[0]->setText(parts.year);
    m_text7[1]->setText(parts.month);
    m_text7[2]->setText(parts.day);
}

void TitleBioPage::takeOverBirthDate()
{
    const PageTexts::BirthDate birth =
        PageTexts::correctedBirthDate(m_text6[0]->text(), m_text6[1]->text(), m_text6[2]->text());
    m_env.ctx.settings
        .setTogether<&Settings::birthYear, &Settings::birthMonth, &Settings::birthDay>(
            -1, birth.year, birth.month, birth.day);
}

void TitleBioPage::showBio()
{
    AppContext &ctx = m_env.ctx;
    // The target date first: a chart on view draws again for the new dates as one change.
    ctx.bio.bioTargetDate =
        m_text7[0]->text() + u'/' + m_text7[1]->text() + u'/' + m_text7[2]->text();
    const PageTexts::BirthDate birth =
        PageTexts::correctedBirthDate(m_text6[0]->text(), m_text6[1]->text(), m_text6[2]->text());
    // The link may be unset or give no window; the dates and weeks are stored all the same, and
    // only the showing and drawing are skipped.
    BioWindow *bio = m_env.links.bio ? m_env.links.bio() : nullptr;
    // Read before storing, because the store itself can redraw a visible chart.
    const bool onView = bio && bio->isVisible();
    const bool changed = ctx.settings.setTogether<&Settings::birthYear, &Settings::birthMonth,
                                                  &Settings::birthDay, &Settings::bioWeeks>(
        -1, birth.year, birth.month, birth.day, leadingNumber(m_text8->text()));
    if (!bio)
        return;
    if (m_env.links.showBio)
        m_env.links.showBio();
    // Drawn by its listener already when it was on view and a date changed.
    if (!(onView && changed))
        bio->bio_calc();
}

void TitleBioPage::takeOverOnClose()
{
    // The title goes in exactly as typed.
    m_env.ctx.settings.set<&Settings::titleBarText>(m_text2->text());
    takeOverBirthDate();
}

void TitleBioPage::showBioResults()
{
    m_label24[0]->setText(m_env.ctx.bio.daysAliveText);
    m_label24[1]->setText(m_env.ctx.bio.yearsAliveText);
}
