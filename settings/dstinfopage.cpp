#include "dstinfopage.h"

#include "appcontext.h"
#include "configenv.h"
#include "lineends.h"
#include "lookbuilder.h"
#include "pagelayout.h"
#include "pagetexts.h"
#include "platform.h"
#include "worldclock.h"
#include "zonecatalogue.h"
#include "zonetime.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace PageLayout;

namespace {

// "パリ　3月29日 2:00 夏時間へ　10月25日 3:00 標準時間へ": the wall clock just before each switch.
QString zoneSwitchesLine(const QByteArray &zoneId, int year)
{
    const QTimeZone zone(zoneId);
    QString line = japaneseCityName(zoneId);
    if (!hasSummerTime(zone, year))
        return line + u"　夏時間なし"_s;
    for (const ZoneSwitch &s : zoneSwitches(zone, year)) {
        line += u"　"_s + s.wallBefore.toString(u"M月d日 H:mm"_s) +
                (s.after.summer ? u" 夏時間へ"_s : u" 標準時間へ"_s);
    }
    return line;
}

} // namespace

DstInfoPage::DstInfoPage(ConfigEnv &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    QLabel *normal = picture(this, Art::NormalTime, 0, 990, 450, 300, 300);
    normal->setAccessibleName(u"通常時間"_s);
    QLabel *summer = picture(this, Art::SummerTime, 0, 1440, 450, 300, 300);
    summer->setAccessibleName(u"サマータイム"_s);
    QGroupBox *box = frame(this, u"サマータイム期間"_s, 540, 900, 6105, 3000, look().pt(12).bold());
    // A little taller than the classic 2400 twips: Qt's line spacing needs it for the eleven lines.
    m_label3 = named(label(box, QString(), 135, 360, 5820, 2520, look().pt(9.75)), u"Label3"_s);
    m_label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Below the rules: the rows' cities beyond the six, one line each, scrolled when many.
    m_rowZones = named(textBox(this, 540, 3930, 6105, 420, look().pt(8.25)), u"RowZones"_s);
    m_rowZones->setReadOnly(true);
    m_rowZones->setAccessibleName(u"各段の都市の夏時間"_s);
    m_rowZones->setLineWrapMode(QPlainTextEdit::NoWrap);
    env.ctx.settings.follow<&Settings::rowZone>(this, [this](int) { fill(); });
}

DstInfoPage::~DstInfoPage() = default;

void DstInfoPage::fill()
{
    const WorldClockState &w = m_env.ctx.settings.world();
    QString text;
    if (w.euDstStart.isValid() && w.naDstStart.isValid()) {
        text = PageTexts::dstPeriodText(w.euDstStart, w.euDstEnd, w.naDstStart, w.naDstEnd);
    } else {
        // Summer time not decided yet: decide this year's dates from the zones as the clock does.
        WorldClockState decided;
        decideDst(decided, m_env.ctx.platform.now());
        text = PageTexts::dstPeriodText(decided.euDstStart, decided.euDstEnd, decided.naDstStart,
                                        decided.naDstEnd);
    }
    m_label3->setText(LineEnds::toWidget(text));

    const QDateTime now = m_env.ctx.platform.now();
    QStringList lines;
    QSet<QByteArray> listed;
    for (const QByteArray &zone : m_env.ctx.settings.values().rowZone) {
        if (!zone.isEmpty() && !listed.contains(zone)) {
            listed.insert(zone);
            lines.append(zoneSwitchesLine(zone, now.date().year()));
        }
    }
    m_rowZones->setPlainText(lines.join(u'\n'));
    m_rowZones->setVisible(!lines.isEmpty());
}
