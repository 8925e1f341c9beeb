#include "qtplatform.h"
#include "autostart.h"
#include "colours.h"
#include "datafolder.h"
#include "desktopnotifier.h"
#include "fontpickerdialog.h"
#include "lineends.h"
#include "plaintext.h"
#include "singleinstance.h"
#include "trayicon.h"
#include "twips.h"
#include "x11windowstate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {

// Qt's "name (pattern)" filter from the "name|pattern|" form the program uses.
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts.at(i + 1);
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
        out << parts.at(i) + QStringLiteral(" (") + pattern + u')';
    }
    return out.join(QStringLiteral(";;"));
}

MsgResult escapeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::RetryCancel:
        return MsgResult::Cancel;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::Ok:
        break;
    }
    return MsgResult::Ok;
}

} // namespace

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform()
{
    removeTrayIcon();
}

void QtPlatform::releaseDataFolder()
{
    m_instance.reset();
}

void QtPlatform::showNotice(const QString &text, const QString &title)
{
    if (m_unattended)
        return;
    // Nothing waits for it: the program goes on, and the box goes when the user closes it.
    auto *box = new QMessageBox(m_mainWindow);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating); // typing goes on where it was
    box->setObjectName(QStringLiteral("notice"));
    box->setWindowTitle(title.isEmpty() ? QStringLiteral("TamoTime")
                                        : PlainText::windowTitle(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(LineEnds::toWidget(text));
    box->setIcon(QMessageBox::Information);
    box->setStandardButtons(QMessageBox::Ok);
    box->show();
}

MsgResult QtPlatform::showMessage(const QString &text, const QString &title, MsgButtons buttons,
                                  MsgIcon icon)
{
    // With no display left the box cannot appear: answer as its escape button would.
    if (m_unattended)
        return escapeAnswer(buttons);
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("TamoTime")
                                       : PlainText::windowTitle(title));
    // File names and texts from the files are shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(LineEnds::toWidget(text));
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.button(QMessageBox::Retry)->setText(QStringLiteral("再試行(&R)"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        break;
    }
    // A box closed by the window manager or by the program's end counts as its escape button.
    return escapeAnswer(buttons);
}

QString QtPlatform::activeWindowCaption()
{
    if (m_unattended)
        return QString();
    if (QWidget *w = QApplication::activeWindow())
        return PlainText::shownTitle(w->windowTitle());
    return QString();
}

void QtPlatform::beep()
{
    if (m_unattended)
        return;
    QApplication::beep();
}

TwipsSize QtPlatform::screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    return {Twips::fromPx(size.width()), Twips::fromPx(size.height())};
}

QString QtPlatform::dataFolder()
{
    if (m_dataFolder.isEmpty())
        m_dataFolder = DataFolder::choose(DataFolder::currentFacts());
    return m_dataFolder;
}

QString QtPlatform::programFolder()
{
    const QString folder = dataFolder();
    // Asked once the single-instance check has passed: a per-user folder starts with the
    // shipped defaults. A folder beside the executable is used as it stands, writable or not.
    if (!m_seeded) {
        m_seeded = true;
        const QString executableFolder = QCoreApplication::applicationDirPath();
        if (QDir(folder) != QDir(executableFolder))
            DataFolder::seed(folder, DataFolder::shippedFolder(executableFolder));
    }
    return QDir::toNativeSeparators(folder);
}

bool QtPlatform::otherInstanceRunning()
{
    if (!m_instance) {
        m_instance = std::make_unique<SingleInstance>(dataFolder());
        m_instance->setRaiseHandler([this] { raiseMainWindow(); });
        m_otherRunning = !m_instance->acquire();
    }
    return m_otherRunning;
}

void QtPlatform::raiseMainWindow()
{
    // While start-up still asks a question, that question is what comes to the front.
    QWidget *window = QApplication::activeModalWidget();
    if (!window && m_mainWindow && m_mainWindow->isVisible())
        window = m_mainWindow;
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

bool QtPlatform::canPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void QtPlatform::setTopmost(QObject *window, bool on)
{
    auto *widget = qobject_cast<QWidget *>(window);
    if (!widget)
        return;
    // Changing the QWindow's flag updates the window manager's "above" state in place;
    // QWidget::setWindowFlags would recreate (hide, move, flash) the window.
    if (QWindow *handle = widget->windowHandle()) {
        // The widget's own copy too: showing the window again hands it to the QWindow.
        widget->overrideWindowFlags(widget->windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
        handle->setFlag(Qt::WindowStaysOnTopHint, on);
        // Asked again each time: the window manager may have dropped the state Qt still sets.
        requestAboveState(handle, on);
    } else {
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    }
}

void QtPlatform::scrollTextLines(QObject *textBox, int lines)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(textBox);
    if (!area)
        return;
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(bar->value() + lines * std::max(1, bar->singleStep()));
}

void QtPlatform::setBusyPointer(QObject *, bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

std::optional<QString> QtPlatform::fileDialog(const FileDialogRequest &request)
{
    if (m_unattended)
        return std::nullopt;
    // The title as given, leading spaces included.
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.initialFolder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString filter = qtFilter(request.filter);
    if (!filter.isEmpty())
        dialog.setNameFilter(filter);
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

std::optional<FontChoice> QtPlatform::fontDialog(const FontChoice &preset)
{
    if (m_unattended)
        return std::nullopt;
    // Our own dialog: Qt's opens on a fallback family for the Windows names, rounds 10.5 up,
    // offers only the faces a family has (no bold for the IPA fonts) and offers effects.
    FontPickerDialog dialog(preset, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<quint32> QtPlatform::colourDialog(quint32 initial)
{
    if (m_unattended)
        return std::nullopt;
    const QColor chosen =
        QColorDialog::getColor(colorFromBgr(initial), QApplication::activeWindow());
    if (!chosen.isValid())
        return std::nullopt;
    return bgrFromColor(chosen);
}

void QtPlatform::setCurrentFolder(const QString &folder)
{
    QDir::setCurrent(folder);
}

QDateTime QtPlatform::now()
{
    // Local time with its offset fixed: a plain local QDateTime asks the C library's zone again
    // (a stat of /etc/localtime and a mktime) on every comparison or conversion, and the tick
    // makes several a second. One conversion here serves them all.
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const QDateTime local = utc.toLocalTime();
    const qint64 offsetMs = QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch() -
                            utc.toMSecsSinceEpoch();
    return utc.toOffsetFromUtc(int(offsetMs / 1000));
}

double QtPlatform::random()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

void QtPlatform::holdForView(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

bool QtPlatform::startsAtLogin()
{
    return Autostart::isOn(Autostart::entryPath());
}

bool QtPlatform::setStartAtLogin(bool on)
{
    const QString path = Autostart::entryPath();
    return on ? Autostart::switchOn(path, QCoreApplication::applicationFilePath())
              : Autostart::switchOff(path);
}

void QtPlatform::showReminder(const ReminderNotice &notice, std::function<void()> onChosen)
{
    if (m_unattended)
        return;
    if (!m_notifier)
        m_notifier = std::make_unique<DesktopNotifier>();
    m_notifier->show(notice, std::move(onChosen));
}

bool QtPlatform::trayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtPlatform::showTrayIcon(std::function<void(TrayCommand)> onCommand,
                              std::function<bool()> mainShown)
{
    removeTrayIcon();
    // A child of the application, so its icon and menu go before the application does.
    m_tray = new TrayIcon(std::move(onCommand), std::move(mainShown), QCoreApplication::instance());
}

void QtPlatform::removeTrayIcon()
{
    // Not from inside one of the icon's own commands: the icon that runs it goes at once.
    delete m_tray;
}

void QtPlatform::setTrayToolTip(const QString &text)
{
    if (m_tray)
        m_tray->setToolTip(text);
}
