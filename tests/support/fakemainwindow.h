#pragma once

#include "mainwindowops.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

/** Which main window a settings fixture links: the real one, or the fake below. */
enum class MainWindowKind { Real, Fake };

/** The main window as the settings window sees it, without a window: it notes each request. */
class FakeMainWindow final : public MainWindowOps
{
public:
    /** The requests in order, each "name" or "name argument". */
    QStringList calls;

    QString memoBoxText(int) const override { return {}; }
    bool setMemoBoxText(int page, const QString &) override
    {
        note("setMemoBoxText", QString::number(page));
        return true;
    }
    bool flushMemoPage(int page) override
    {
        note("flushMemoPage", QString::number(page));
        return true;
    }
    void adoptMemoFile(int page, const QString &path, const QString &, const DiskVersion &) override
    {
        note("adoptMemoFile", QString::number(page) + u' ' + path);
    }
    /** The page the memo pad was last asked to show (not a transfer: kept out of calls). */
    void showMemoPage(int page) override { memoPageShown = page; }
    int memoPageShown = -1;

private:
    void note(const char *name, const QString &argument = {})
    {
        QString call = QLatin1StringView(name);
        if (!argument.isEmpty())
            call += u' ' + argument;
        calls.append(call);
    }
};
