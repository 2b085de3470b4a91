#include "ui/pages/activity_log/activity_log_page_model.h"

#include "base/format/date_format.h"

#include <algorithm>

namespace qf {

QString ActivityLogDisplayRow::title() const
{
    return m_entry.module + QStringLiteral(" · ") + m_entry.action;
}

QString ActivityLogDisplayRow::author() const
{
    const QString user = m_entry.userName.value_or(QString()).trimmed();
    if (user.isEmpty())
        return QStringLiteral("System"); // without a user there is no role to tell
    const QString role = m_entry.userRole.value_or(QString()).trimmed();
    return role.isEmpty() ? user : user + QStringLiteral(" · ") + role;
}

QString ActivityLogDisplayRow::details() const
{
    return m_entry.details.value_or(QString()).trimmed();
}

bool ActivityLogDisplayRow::hasDetails() const
{
    if (!m_entry.details)
        return false;
    return std::any_of(m_entry.details->cbegin(), m_entry.details->cend(),
                       [](QChar c) { return !c.isSpace(); });
}

QString ActivityLogDisplayRow::when() const
{
    return formatDateTime(QDateTime::fromSecsSinceEpoch(m_entry.createdAt));
}

ActivityLogDisplayRow ActivityLogPageModel::displayRow(const ActivityLog &entry)
{
    ActivityLogListEntry listed;
    listed.id = entry.id;
    listed.createdAt = entry.createdAt.toSecsSinceEpoch();
    listed.userName = entry.userName;
    listed.userRole = entry.userRole;
    listed.module = entry.module;
    listed.action = entry.action;
    listed.details = entry.details;
    return ActivityLogDisplayRow(std::move(listed));
}

bool ActivityLogPageModel::isNewer(const ActivityLogDisplayRow &a, const ActivityLogDisplayRow &b)
{
    return a.createdAt() != b.createdAt() ? a.createdAt() > b.createdAt() : a.id() > b.id();
}

bool ActivityLogPageModel::isBeyondPages(const ActivityLogDisplayRow &row) const
{
    return !m_cursor || isNewer(ActivityLogDisplayRow(*m_cursor), row);
}

void ActivityLogPageModel::setFirstPage(const QList<ActivityLogListEntry> &entries)
{
    m_rows.clear();
    m_rows.reserve(entries.size());
    m_latestId = 0;
    for (const ActivityLogListEntry &entry : entries) {
        m_rows.emplace_back(entry);
        m_latestId = std::max(m_latestId, entry.id);
    }
    m_cursor = entries.isEmpty() ? std::nullopt : std::optional(entries.last());
    m_hasMore = entries.size() >= kPageSize;
    m_loaded = true;
}

QList<ActivityLogDisplayRow> ActivityLogPageModel::appendPage(const QList<ActivityLogListEntry> &entries)
{
    QList<ActivityLogDisplayRow> added;
    for (const ActivityLogListEntry &entry : entries) {
        // Written after the last merge: the next merge puts it in its place.
        if (entry.id > m_latestId)
            continue;
        // Not below the cursor: a row held already.
        ActivityLogDisplayRow row(entry);
        if (!isBeyondPages(row))
            continue;
        m_rows.append(row);
        added.append(row);
    }
    // The next page goes on from the last entry read, whether or not it was new here.
    if (!entries.isEmpty())
        m_cursor = entries.last();
    m_hasMore = entries.size() >= kPageSize;
    return added;
}

ActivityLogPageModel::Merge ActivityLogPageModel::mergeNew(const QList<ActivityLog> &entries)
{
    Merge merge;
    QList<ActivityLogDisplayRow> fresh;
    for (const ActivityLog &entry : entries) {
        if (entry.id <= m_latestId)
            continue;
        m_latestId = std::max(m_latestId, entry.id);
        ActivityLogDisplayRow row = displayRow(entry);
        // Below the pages read (a clock set back): held here it would sit
        // above entries not read yet, and the page that reads them would
        // start below it. That page reads this one too.
        if (m_hasMore && isBeyondPages(row))
            continue;
        fresh.append(std::move(row));
    }
    if (fresh.isEmpty())
        return merge;
    std::sort(fresh.begin(), fresh.end(), &ActivityLogPageModel::isNewer);
    if (m_rows.isEmpty() || isNewer(fresh.last(), m_rows.first())) {
        m_rows = fresh + m_rows;
        merge.onTop = fresh;
        return merge;
    }
    m_rows += fresh;
    std::stable_sort(m_rows.begin(), m_rows.end(), &ActivityLogPageModel::isNewer);
    merge.reordered = true;
    return merge;
}

} // namespace qf
