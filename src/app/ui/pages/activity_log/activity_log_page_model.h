#pragma once

#include "data/database/rows.h"
#include "data/stores/user_activity_store.h"

#include <QList>
#include <QString>

#include <optional>

namespace qf {

// One entry of the list: the entry's own values, its texts made when asked,
// so only the rows drawn are ever formatted (a page holds hundreds, the view
// shows about fifteen).
class ActivityLogDisplayRow final
{
public:
    ActivityLogDisplayRow() = default;
    explicit ActivityLogDisplayRow(ActivityLogListEntry entry)
        : m_entry(std::move(entry))
    {}

    RowId id() const { return m_entry.id; }
    // Whole seconds since 1970 UTC.
    qint64 createdAt() const { return m_entry.createdAt; }
    const ActivityLogListEntry &entry() const { return m_entry; }

    QString title() const;   // "{module} · {action}"
    QString author() const;  // "{user} · {role}", "System" without a user
    QString details() const; // trimmed; empty gives a two-line row
    bool hasDetails() const; // without making the text
    QString when() const;    // "1/31/2025 09:05", local time

private:
    ActivityLogListEntry m_entry;
};

// The log page's rules, without widgets: how an entry reads, and how pages
// of entries and newly written ones join the list (newest first, ties in
// time by id, newest first).
class ActivityLogPageModel final
{
public:
    static constexpr int kPageSize = 200;

    // A full row (a newly written entry) as the list holds it.
    static ActivityLogDisplayRow displayRow(const ActivityLog &entry);
    // Whether a comes before b in the list.
    static bool isNewer(const ActivityLogDisplayRow &a, const ActivityLogDisplayRow &b);

    const QList<ActivityLogDisplayRow> &rows() const { return m_rows; }
    bool hasMore() const { return m_hasMore; }
    bool isLoaded() const { return m_loaded; }
    // The highest id held: entries above it are new.
    RowId latestId() const { return m_latestId; }
    // The last entry the pages read, where the next page starts; none before
    // the first page. New entries put in their place never move it.
    std::optional<ActivityLogListEntry> cursor() const { return m_cursor; }

    // The first page replaces everything.
    void setFirstPage(const QList<ActivityLogListEntry> &entries);
    // The next page goes below; returns its rows.
    QList<ActivityLogDisplayRow> appendPage(const QList<ActivityLogListEntry> &entries);

    // Newly written entries (any order). Those newer than every row held go
    // on top and are returned in list order in `onTop`; an entry that sorts
    // lower (a clock set back) is put in its place, which `reordered` tells,
    // or, below the pages read while more remain, left to a later page.
    struct Merge {
        QList<ActivityLogDisplayRow> onTop;
        bool reordered = false;
    };
    Merge mergeNew(const QList<ActivityLog> &entries);

private:
    // Whether row sorts below the cursor, so a later page will read it.
    bool isBeyondPages(const ActivityLogDisplayRow &row) const;

    QList<ActivityLogDisplayRow> m_rows;
    std::optional<ActivityLogListEntry> m_cursor;
    RowId m_latestId = 0;
    bool m_hasMore = false;
    bool m_loaded = false;
};

} // namespace qf
