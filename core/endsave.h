#pragma once

#include "filefailure.h"
#include "memopages.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class AppContext;
class FileOperation;

/** A file the end of a run could not write: its path, the text it should hold, and why. */
struct UnsavedFile
{
    QString path;
    QString text;
    FileFailure failure;
};

/**
 * The saving at the end of a run: the settings file (kept aside first when it was not read
 * whole), then each memo page given. A file counts as done only once it was written or the user
 * cancelled it, so a saving that was interrupted (the display lost while a failure is told) is
 * finished by the next run(). With nobody to answer, each failure is retried briefly without a
 * message, and what could not be written is collected for the recovery file.
 */
class EndSave final
{
public:
    /** Takes the settings as they are now and the pages to write (nullopt: left alone). */
    EndSave(AppContext &ctx, const MemoPagesToSave &pages);

    /** Writes every file not yet done; attended() says whether a user answers failures now. */
    void run(const std::function<bool()> &attended);
    /** The files unattended runs could not write since the last call, in the order tried. */
    QList<UnsavedFile> takeUnsaved() { return std::exchange(m_unsaved, {}); }

private:
    struct Item
    {
        int page = -1; // -1: the settings file
        QString text;
        bool done = false;
    };
    StepResult write(const Item &item, FileOperation &op);
    QString pathOf(const Item &item) const;

    AppContext &m_ctx;
    std::array<Item, 3> m_items;
    bool m_keptAside = false;
    QList<UnsavedFile> m_unsaved;
};
