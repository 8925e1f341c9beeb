#include "endsave.h"

#include "appcontext.h"
#include "fileio.h"
#include "lineends.h"
#include "programfiles.h"
#include "settingsfile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

EndSave::EndSave(AppContext &ctx, const MemoPagesToSave &pages) : m_ctx(ctx)
{
    m_items[0].text = settingsFileText(ctx.settings.values());
    for (int page = 0; page < 2; ++page) {
        Item &item = m_items[size_t(page) + 1];
        item.page = page;
        if (pages[size_t(page)])
            item.text = LineEnds::toCrLf(*pages[size_t(page)]);
        else
            item.done = true;
    }
}

QString EndSave::pathOf(const Item &item) const
{
    return item.page < 0 ? m_ctx.dataFile(DataFileNames::settings) : memoPagePath(m_ctx, item.page);
}

StepResult EndSave::write(const Item &item, FileOperation &op)
{
    const QString path = pathOf(item);
    if (item.page >= 0) {
        MemoPagesToSave one;
        one[size_t(item.page)] = item.text;
        saveMemoPages(m_ctx, one, op);
        return op.lastResult();
    }
    // The user may still want what could not be read: it is never replaced unseen.
    if (m_ctx.settingsFileIncomplete && !m_keptAside && QFileInfo(path).isFile()) {
        op.setTable(FailureTable::savingAtClose(path + u".bak"_s));
        if (op.run([&] { return keepCopyAside(path); }) != StepResult::Done)
            return op.lastResult();
        m_keptAside = true;
        op.setTable(FailureTable::savingAtClose(path));
    }
    if (op.run([&] { return writeFileText(path, item.text); }) == StepResult::Done)
        m_ctx.settingsFileIncomplete = false;
    return op.lastResult();
}

void EndSave::run(const std::function<bool()> &attended)
{
    for (Item &item : m_items) {
        while (!item.done) {
            const bool byUser = attended();
            FileOperation op(m_ctx.platform, FailureTable::savingAtClose(pathOf(item)));
            if (!byUser)
                op.setUnattended();
            const StepResult result = write(item, op);
            if (item.done)
                break; // a run nested in this one's message (the display went) finished it
            if (result == StepResult::Done) {
                item.done = true;
            } else if (!byUser) {
                item.done = true;
                m_unsaved.append({pathOf(item), item.text, op.lastFailure()});
            } else if (attended()) {
                // The user cancelled; a Cancel on a missing folder ends the whole saving.
                item.done = true;
                if (result == StepResult::Stop) {
                    for (Item &rest : m_items)
                        rest.done = true;
                }
            }
            // Otherwise the ending turned unattended while the message showed: the answer was
            // not the user's, and the file is tried again without asking.
        }
    }
}
