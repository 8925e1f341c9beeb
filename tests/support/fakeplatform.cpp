/*
 * Scripted dialogs for the fake platform: each call records its input first, then takes the next
 * queued answer, or a default when none is queued.
 */
#include "fakeplatform.h"

MsgResult FakePlatform::showMessage(const QString &text, const QString &title, MsgButtons buttons,
                                    MsgIcon icon)
{
    messages.append({text, title, buttons, icon});
    // The hook runs while the message counts as shown, after it is recorded and before its answer
    // is chosen.
    if (whileMessageShows)
        whileMessageShows();
    if (!answers.isEmpty())
        return answers.dequeue();
    // With no queued answer, each button set gets its most cautious result: Ok, Cancel or No.
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::RetryCancel:
        return MsgResult::Cancel;
    case MsgButtons::YesNo:
        return MsgResult::No;
    }
    // Reached only for a button value the switch does not list.
    return MsgResult::Ok;
}

std::optional<QString> FakePlatform::fileDialog(const FileDialogRequest &request)
{
    fileRequests.append(request);
    // An empty answer queue reads as a cancelled dialog.
    return fileAnswers.isEmpty() ? std::nullopt : fileAnswers.dequeue();
}

std::optional<FontChoice> FakePlatform::fontDialog(const FontChoice &preset)
{
    fontPresets.append(preset);
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.dequeue();
}

std::optional<quint32> FakePlatform::colourDialog(quint32 initial)
{
    colourInitials.append(initial);
    return colourAnswers.isEmpty() ? std::nullopt : colourAnswers.dequeue();
}

QStringList FakePlatform::messageTexts() const
{
    QStringList out;
    for (const Message &m : messages)
        out << m.text;
    return out;
}

bool FakePlatform::setStartAtLogin(bool on)
{
    autostartCalls.append(on);
    // A failing switch is still recorded, but the autostart state stays as it was.
    if (autostartFails)
        return false;
    autostart = on;
    return true;
}
