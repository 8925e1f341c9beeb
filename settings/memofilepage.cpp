#include "memofilepage.h"

#include "appcontext.h"
#include "bgrcolour.h"
#include "configenv.h"
#include "lineends.h"
#include "lookbuilder.h"
#include "mainwindowops.h"
#include "memodisk.h"
#include "memofile.h"
#include "memopages.h"
#include "pagelayout.h"
#include "pagetexts.h"
#include "plaintext.h"
#include "platform.h"
#include "twips.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace PageLayout;

namespace {

const QString cancelled = u"CANCEL"_s;

// The open and save dialogs of a memo file: every file shown, and a save asks before it
// replaces one.
FileDialogRequest memoFileDialog(bool save, const QString &title)
{
    FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.filter = u"すべてのﾌｧｲﾙ|*.*|"_s;
    request.filterIndex = 2;
    request.hideReadOnly = true;
    request.overwritePrompt = save;
    return request;
}

/** Keeps the whole path as its text but shows a long one shortened in the middle. */
class PathLabel final : public QLabel
{
public:
    explicit PathLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call): the frame, not the text
        QPainter painter(this);
        const QRect room = contentsRect().adjusted(2, 0, -2, 0);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(room, int(Qt::AlignLeft | Qt::AlignVCenter),
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
    }
};

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

MemoFilePage::MemoFilePage(ConfigEnv &env, QWidget *parent) : QWidget(parent), m_env(env)
{
    buildFrame(0);
    buildFrame(1);
}

MemoFilePage::~MemoFilePage() = default;

void MemoFilePage::buildFrame(int k)
{
    const size_t i = size_t(k);
    QGroupBox *box = frame(this, k == 0 ? u"メモ１表のデータ"_s : u"メモ２裏のデータ"_s,
                           k == 0 ? 90 : 3770, 360, 3660, 3930, look().pt(9.75).bold());
    m_command10[i] = button(box, u"自動読込"_s, 990, 180, 800, 330, look().pt(8.25));
    m_command5[i] =
        button(box, u"↓"_s, 1850, 180, 510, 330, look().pt(k == 0 ? 11.25 : 9.75).bold());
    m_command14[i] =
        button(box, u"↑"_s, 2400, 180, 510, 330, look().pt(k == 0 ? 11.25 : 9.0).bold());
    m_image4[i] = pictureButton(box, Art::OpenFile, u"メモファイルを開く"_s, 2950, 180, 330, 330);
    m_image3[i] = pictureButton(box, Art::SaveFile, u"メモファイルに保存"_s, 3300, 180, 330, 330);
    m_label1[i] = new PathLabel(box);
    applyLook(m_label1[i], look().back(Bgr::white));
    m_label1[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label1[i]->setProperty("elidesText", true);
    Twips::setGeometry(m_label1[i], k == 0 ? 90 : 135, 540, k == 0 ? 3540 : 3480, 285);
    // Both frames end inside the tab control, so their borders and scroll bars stay visible.
    m_text1[i] =
        textBox(box, 90, 900, k == 0 ? 3540 : 3500, 2985,
                look().font(u"ＭＳ ゴシック"_s).back(k == 0 ? Bgr::white : Bgr::lightGrey));
    m_text1[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next control, as everywhere in the window (Ctrl+Tab turns the page).
    m_text1[i]->setTabChangesFocus(true);
    m_text1[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_command10[i]->setAccessibleName(u"自動読込"_s);
    m_command5[i]->setAccessibleName(u"メイン画面のメモを取り込む"_s);
    m_command5[i]->setToolTip(m_command5[i]->accessibleName());
    m_command14[i]->setAccessibleName(u"メイン画面のメモへ送る"_s);
    m_command14[i]->setToolTip(m_command14[i]->accessibleName());
    m_label1[i]->setAccessibleDescription(u"ファイル名"_s); // the path itself is its name
    m_text1[i]->setAccessibleName(box->title());
    named(m_text1[i], u"Text1"_s, k);
    named(m_label1[i], u"Label1"_s, k);
    named(m_image4[i], u"Image4"_s, k);
    named(m_image3[i], u"Image3"_s, k);
    named(m_command10[i], u"Command10"_s, k);
    named(m_command5[i], u"Command5"_s, k);
    named(m_command14[i], u"Command14"_s, k);

    connect(m_image4[i], &QPushButton::clicked, this, [this, k] { openIcon(k); });
    connect(m_image3[i], &QPushButton::clicked, this, [this, k] { saveIcon(k); });
    connect(m_command10[i], &QPushButton::clicked, this, [this, k] { autoLoad(k); });
    connect(m_command5[i], &QPushButton::clicked, this, [this, k] { fromMain(k); });
    connect(m_command14[i], &QPushButton::clicked, this, [this, k] { toMain(k); });
}

void MemoFilePage::fill()
{
    for (int k = 0; k < 2; ++k) {
        const size_t i = size_t(k);
        m_text1[i]->setPlainText(LineEnds::toWidget(m_env.ctx.memo.text(k)));
        m_label1[i]->setText(m_env.ctx.settings.values().memoFilePath[i]);
        m_label1[i]->setToolTip(PlainText::toolTip(m_label1[i]->text()));
    }
}

void MemoFilePage::OPEN_FILE()
{
    const std::optional<QString> chosen =
        m_env.ctx.platform.fileDialog(memoFileDialog(false, u"  メモ　ファィルを開く"_s));
    if (!chosen) {
        m_chosenFilePath = cancelled;
        return;
    }
    m_chosenFilePath = *chosen;
    m_env.ctx.platform.setCurrentFolder(m_env.ctx.settings.values().appFolder);
}

void MemoFilePage::save_file()
{
    const std::optional<QString> chosen =
        m_env.ctx.platform.fileDialog(memoFileDialog(true, u"  ｽｹｼﾞｭｰﾙ ﾌｧｲﾙを保存"_s));
    if (!chosen) {
        m_chosenFilePath = cancelled;
        return;
    }
    // The current folder stays where the dialog left it.
    m_chosenFilePath = *chosen;
}

QString MemoFilePage::pageText(int k) const
{
    return LineEnds::fromWidget(m_text1[size_t(k)]->toPlainText());
}

void MemoFilePage::showOnMain(int k)
{
    // The page the icons work on is the one the main window shows, never only its record.
    if (m_env.links.main)
        m_env.links.main->showMemoPage(k);
}

void MemoFilePage::openIcon(int k)
{
    const size_t i = size_t(k);
    showOnMain(k);
    OPEN_FILE();
    if (m_chosenFilePath == cancelled || m_chosenFilePath.isEmpty())
        return;
    const QString path = m_chosenFilePath;
    FileOperation op(m_env.ctx.platform, FailureTable::reading(path));
    QString text;
    // Nothing half-read reaches the page: on a failure texts and path stay as they were.
    if (!op.succeeds([&] { return readMemoFile(path, text); }))
        return;
    // The main window's page and its stored text stay as they are: "↑" or "自動読込" move
    // the file's text there, so a page turn never carries it into the page's own file.
    m_text1[i]->setPlainText(LineEnds::toWidget(text));
    m_label1[i]->setText(path);
    m_label1[i]->setToolTip(PlainText::toolTip(path));
}

void MemoFilePage::saveIcon(int k)
{
    const size_t i = size_t(k);
    showOnMain(k);
    const QString text = pageText(k);
    // The main window takes the text before the dialog, so also when the user cancels it.
    const bool onMain = toMain(k);
    save_file();
    if (m_chosenFilePath == cancelled || m_chosenFilePath.isEmpty())
        return;
    const QString path = m_chosenFilePath;
    MemoBook &memo = m_env.ctx.memo;
    if (onMain && sameFile(path, memo.path(k))) {
        // The page's own file: the page's one save, which keeps another program's version.
        if (!memo.flush(k))
            return;
    } else {
        FileOperation op(m_env.ctx.platform, FailureTable::saving(path));
        if (!op.succeeds([&] { return writeMemoFile(path, text); }))
            return;
    }
    m_label1[i]->setText(path);
    m_label1[i]->setToolTip(PlainText::toolTip(path));
}

void MemoFilePage::autoLoad(int k)
{
    const size_t i = size_t(k);
    const QString path = m_label1[i]->text();
    if (path.isEmpty())
        return;
    MainWindowOps *main = m_env.links.main;
    // What was typed on the page goes to the page's present file before it changes files.
    if (main && !main->flushMemoPage(k))
        return;
    // The page then shows the chosen file as it is now; a file not made yet is an empty page.
    FailureTable table = FailureTable::reading(path);
    table.rules.prepend(FailureRule::quiet({Failure::fileNotFound}, FailureAction::Next));
    FileOperation op(m_env.ctx.platform, table);
    QString text;
    DiskVersion version;
    if (op.run([&] { return readMemoFileVersion(path, text, version); }) == StepResult::Stop)
        return;
    if (main)
        main->adoptMemoFile(k, path, text, version);
    else
        m_env.ctx.memo.adopt(k, path, text, version);
    m_text1[i]->setPlainText(LineEnds::toWidget(text));
}

void MemoFilePage::fromMain(int k)
{
    if (m_env.links.main)
        m_text1[size_t(k)]->setPlainText(LineEnds::toWidget(m_env.links.main->memoBoxText(k)));
}

bool MemoFilePage::toMain(int k)
{
    MainWindowOps *main = m_env.links.main;
    if (!main)
        return false;
    if (main->setMemoBoxText(k, pageText(k)))
        return true;
    // The page's own file could not be read: it takes no text until a file is chosen for it.
    m_env.ctx.platform.showMessage(
        u"メイン画面のこのページはファイルを読み込めなかったため使えません。\r\n"
        u"ファイルを開いて「自動読込」を押して下さい。"_s,
        m_env.ctx.platform.activeWindowCaption(), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}
