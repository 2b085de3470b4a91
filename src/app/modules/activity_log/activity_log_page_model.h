#pragma once

#include "database/rows.h"

#include <QList>
#include <QString>

#include <optional>

namespace qf {

// One entry as the list shows it, formatted once when it arrives.
struct ActivityLogDisplayRow {
    RowId id = 0;
    QDateTime createdAt;
    QString title;   // "{module} · {action}"
    QString author;  // "{user} · {role}", "System" without a user
    QString details; // trimmed; empty gives a two-line row
    QString when;    // "1/31/2025 09:05"
};

// The log page's rules, without widgets: how an entry reads, and how pages
// of entries and newly written ones join the list (newest first, ties in
// time by id, newest first).
class ActivityLogPageModel final
{
public:
    static constexpr int kPageSize = 200;

    static ActivityLogDisplayRow displayRow(const ActivityLog &entry);
    static QList<ActivityLogDisplayRow> displayRows(const QList<ActivityLog> &entries);
    // Whether a comes before b in the list.
    static bool isNewer(const ActivityLogDisplayRow &a, const ActivityLogDisplayRow &b);

    const QList<ActivityLogDisplayRow> &rows() const { return m_rows; }
    bool hasMore() const { return m_hasMore; }
    bool isLoaded() const { return m_loaded; }
    // The highest id held: entries above it are new.
    RowId latestId() const { return m_latestId; }
    // The last row held, where the next page starts; none before the first page.
    std::optional<ActivityLog> cursor() const;

    // The first page replaces everything.
    void setFirstPage(const QList<ActivityLog> &entries);
    // The next page goes below; returns its rows.
    QList<ActivityLogDisplayRow> appendPage(const QList<ActivityLog> &entries);

    // Newly written entries (any order). Those newer than every row held go
    // on top and are returned in list order in `onTop`; an entry that sorts
    // lower (a clock set back) is put in its place, which `reordered` tells.
    struct Merge {
        QList<ActivityLogDisplayRow> onTop;
        bool reordered = false;
    };
    Merge mergeNew(const QList<ActivityLog> &entries);

private:
    QList<ActivityLogDisplayRow> m_rows;
    RowId m_latestId = 0;
    bool m_hasMore = false;
    bool m_loaded = false;
};

} // namespace qf
