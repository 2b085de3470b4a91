/*
 * Holds the parts of an action's ending that do not depend on its result type: the wording of
 * messages, the choice of where they appear, and the storing of the activity entry. The templates
 * in the header build a Target when the action starts and call tell when it ends, by which time
 * the starter may be gone.
 */
#include "ui/kit/action_step.h"

#include "base/async/user_message.h"
#include "data/stores/user_activity_store.h"
#include "ui/kit/page_message_bar.h"

#include <QDialog>

namespace qf {

QString detail::stepErrorText(const std::exception &error)
{
    return userMessage(error);
}

QString ActionStep::failureText(const QString &prefix, const QString &error)
{
    return QStringLiteral("%1: %2").arg(prefix, error);
}

QString ActionStep::unloggedText(const QString &done, const QString &error)
{
    // Full stops are cut so the sentence can go on: "Backup saved." gives "Backup saved, but its
    // activity log entry failed: …", and blank text gives "Done, but …".
    QString what = done.trimmed();
    while (what.endsWith(QLatin1Char('.')))
        what.chop(1);
    if (what.isEmpty())
        what = QStringLiteral("Done");
    return QStringLiteral("%1, but its activity log entry failed: %2").arg(what, error);
}

ActionStep::Target::Target(QWidget *starter, std::function<void(const QString &, bool)> show)
    : m_starter(starter)
    , m_show(std::move(show))
{
    // Without a starter both pointers stay null and tell shows nothing.
    if (!starter)
        return;
    // A dialog's outcome outlives it on the page beneath.
    QWidget *beneath = qobject_cast<QDialog *>(starter->window()) && starter->window()->parentWidget()
                           ? starter->window()->parentWidget()
                           : starter;
    // Looked up now because a destroyed starter can no longer be asked for its window. A dialog
    // without a parent falls back to its own window.
    m_window = beneath->window();
}

void ActionStep::Target::tell(const QString &text, bool failure) const
{
    // The callback may refer to the starter, so it runs only while the starter lives.
    if (m_starter && m_show) {
        m_show(text, failure);
        return;
    }
    if (m_starter && m_starter->isVisible() && !qobject_cast<QDialog *>(m_starter->window())) {
        PageMessageBar::showMessage(m_starter, text);
        return;
    }
    // If the window is gone as well, the message is dropped.
    if (m_window)
        PageMessageBar::showMessage(m_window, text);
}

// effect calls this after its work has succeeded, so an error here goes to failed and not to the
// handler that would report the work itself as failed.
void ActionStep::record(const ActivityLogsCompanion &entry, std::function<void()> stored,
                        std::function<void(const QString &)> failed)
{
    UserActivityStore()
        .insertActivityLog(entry)
        .then(uiContext(), [stored = std::move(stored)](RowId) { stored(); })
        .onFailed(uiContext(),
                  [failed = std::move(failed)](const std::exception &error) { failed(userMessage(error)); });
}

} // namespace qf
