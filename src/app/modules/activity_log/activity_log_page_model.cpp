/*
 * Turns activity log entries into display rows and keeps the loaded list ordered newest first. The
 * first page resets the state, later pages add older rows at the end, and merges bring in entries
 * written since. The highest id held divides the two paths, so an entry is taken by one of them
 * and not by both.
 */
#include "modules/activity_log/activity_log_page_model.h"

#include "core/format/date_format.h"

#include <algorithm>

namespace qf {

ActivityLogDisplayRow ActivityLogPageModel::displayRow(const ActivityLog &entry)
{
    ActivityLogDisplayRow row;
    row.id = entry.id;
    row.createdAt = entry.createdAt;
    row.title = QStringLiteral("%1 · %2").arg(entry.module, entry.action);
    const QString user = entry.userName.value_or(QString()).trimmed();
    const QString role = entry.userRole.value_or(QString()).trimmed();
    // An entry without a user name is credited to "System"; blanks count as no name.
    row.author = user.isEmpty() ? QStringLiteral("System") : user;
    // Without a user there is no role to tell: "System" stands alone.
    if (!user.isEmpty() && !role.isEmpty())
        row.author += QStringLiteral(" · ") + role;
    row.details = entry.details.value_or(QString()).trimmed();
    row.when = formatDateTime(entry.createdAt);
    return row;
}

QList<ActivityLogDisplayRow> ActivityLogPageModel::displayRows(const QList<ActivityLog> &entries)
{
    QList<ActivityLogDisplayRow> rows;
    rows.reserve(entries.size());
    for (const ActivityLog &entry : entries)
        rows.append(displayRow(entry));
    return rows;
}

// Compares whole seconds, then ids: rows 7 and 9 written within one second put 9 first, whatever
// their milliseconds.
bool ActivityLogPageModel::isNewer(const ActivityLogDisplayRow &a, const ActivityLogDisplayRow &b)
{
    const qint64 at = a.createdAt.toSecsSinceEpoch();
    const qint64 bt = b.createdAt.toSecsSinceEpoch();
    return at != bt ? at > bt : a.id > b.id;
}

// Marks the oldest row held as the point to continue from. Only the id and time are filled in.
std::optional<ActivityLog> ActivityLogPageModel::cursor() const
{
    if (m_rows.isEmpty())
        return std::nullopt;
    ActivityLog last;
    last.id = m_rows.last().id;
    last.createdAt = m_rows.last().createdAt;
    return last;
}

void ActivityLogPageModel::setFirstPage(const QList<ActivityLog> &entries)
{
    m_rows = displayRows(entries);
    m_hasMore = entries.size() >= kPageSize;
    m_loaded = true;
    // The highest id is searched for, as the order goes by time: a row with a later id but an
    // earlier time need not be first.
    m_latestId = 0;
    for (const ActivityLogDisplayRow &row : std::as_const(m_rows))
        m_latestId = std::max(m_latestId, row.id);
}

QList<ActivityLogDisplayRow> ActivityLogPageModel::appendPage(const QList<ActivityLog> &entries)
{
    QList<ActivityLogDisplayRow> added;
    for (const ActivityLog &entry : entries) {
        // A page fetched while entries were merged may repeat a row held.
        if (entry.id > m_latestId)
            continue;
        ActivityLogDisplayRow row = displayRow(entry);
        // Only rows strictly older than the last one held are added, which drops repeats and keeps
        // the order.
        if (!m_rows.isEmpty() && !isNewer(m_rows.last(), row))
            continue;
        m_rows.append(row);
        added.append(row);
    }
    // Counts the entries received, not those added, so a full page of repeats does not end the
    // paging.
    m_hasMore = entries.size() >= kPageSize;
    return added;
}

ActivityLogPageModel::Merge ActivityLogPageModel::mergeNew(const QList<ActivityLog> &entries)
{
    Merge merge;
    QList<ActivityLogDisplayRow> fresh;
    for (const ActivityLog &entry : entries) {
        if (entry.id > m_latestId)
            fresh.append(displayRow(entry));
    }
    if (fresh.isEmpty())
        return merge;
    std::sort(fresh.begin(), fresh.end(), &ActivityLogPageModel::isNewer);
    for (const ActivityLogDisplayRow &row : std::as_const(fresh))
        m_latestId = std::max(m_latestId, row.id);
    // fresh.last() is the oldest new row; if even that is newer than the top row, the whole group
    // can go in front without moving others.
    if (m_rows.isEmpty() || isNewer(fresh.last(), m_rows.first())) {
        m_rows = fresh + m_rows;
        merge.onTop = fresh;
        return merge;
    }
    // Otherwise new rows belong among the old ones, so everything is sorted again and onTop stays
    // empty.
    m_rows += fresh;
    std::stable_sort(m_rows.begin(), m_rows.end(), &ActivityLogPageModel::isNewer);
    merge.reordered = true;
    return merge;
}

} // namespace qf
