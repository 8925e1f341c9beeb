/*
 * Shows the full list of words in a read-only box and loads it from the data file on demand. fill
 * puts in the list the context already holds or, while none is held, the hint; the picture button
 * runs loadList, which reads the file and caches the text in the context for fill and later
 * clicks. A busy pointer covers the read.
 */
#include "todayswordpage.h"

#include "appcontext.h"
#include "configenv.h"
#include "lineends.h"
#include "pagelayout.h"
#include "pagetexts.h"
#include "platform.h"
#include "programfiles.h"
#include "todayswordfile.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace PageLayout;

TodaysWordPage::TodaysWordPage(ConfigEnv &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    QGroupBox *box = frame(this, u"今日の言葉の表示"_s, 225, 585, 7215, 3660);
    m_text4 = textBox(box, 90, 540, 7080, 3030);
    m_text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list is for reading: edits would go nowhere.
    m_text4->setReadOnly(true);
    m_text4->setAccessibleName(box->title());
    named(m_text4, u"Text4"_s);
    m_image9 = pictureButton(box, Art::OpenFile, u"今日の言葉全文を開く"_s, 6345, 135, 330, 330);
    named(m_image9, u"Image9"_s);
    connect(m_image9, &QPushButton::clicked, this, &TodaysWordPage::loadList);
}

TodaysWordPage::~TodaysWordPage() = default;

QString TodaysWordPage::hint()
{
    return u"今日の言葉全文を表示する時は右上のアイコンで開いて下さい"_s;
}

void TodaysWordPage::fill()
{
    const QString &list = m_env.ctx.allWordsText;
    m_text4->setPlainText(list.isEmpty() ? hint() : LineEnds::toWidget(list));
}

void TodaysWordPage::loadList()
{
    AppContext &ctx = m_env.ctx;
    // Once a list is cached, a click does nothing more.
    if (!ctx.allWordsText.isEmpty())
        return;
    // The busy pointer goes on the environment's window when there is one, otherwise on this page.
    QObject *window = m_env.window ? static_cast<QObject *>(m_env.window) : this;
    ctx.platform.setBusyPointer(window, true);
    const QString path = ctx.dataFile(DataFileNames::todaysWords);
    FileOperation op(ctx.platform, FailureTable::reading(path));
    QString list;
    if (!op.succeeds([&] { return readAllWordsList(path, list); })) {
        // The list stays unloaded, so a later click tries the file again.
        m_text4->setPlainText(hint());
    } else if (list.isEmpty()) {
        // An empty file is not cached either, so a later click reads it again.
        m_text4->setPlainText(u"今日の言葉のファイルに言葉がありません"_s);
    } else {
        ctx.allWordsText = list;
        m_text4->setPlainText(LineEnds::toWidget(list));
    }
    ctx.platform.setBusyPointer(window, false);
}
