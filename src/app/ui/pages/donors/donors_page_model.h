#pragma once

#include "data/database/rows.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace qf {

// The four figures above the donor table; always over every listed donor,
// never over the search result.
struct DonorStatistics {
    qsizetype totalDonors = 0;
    qsizetype activeDonors = 0;
    qsizetype familiesHouseholds = 0; // donors with a family name, not distinct names
    qsizetype envelopeNumbers = 0;
    bool operator==(const DonorStatistics &) const = default;
};

// What one table row shows.
struct DonorRowDisplay {
    QString name;       // full name or "Unnamed Donor"
    QString initials;   // avatar
    QString email;      // display value ("—" when blank)
    QString familyName; // trimmed; empty means "—" instead of a pill
    QString envelope;   // "#12" or "—"
    QString phone;      // display value
    bool active = true;
    bool operator==(const DonorRowDisplay &) const = default;
};

// Everything the donors page shows, derived from the delivered donors and
// the search text.
struct DonorsPageView {
    QList<Donor> donors;   // as delivered (shared, never copied row by row)
    QList<qsizetype> rows; // indexes into donors of the rows shown; never the internal special donor
    // What each delivered donor's row shows, formatted once per delivery
    // (same indexes as donors; the special donor's entry is left blank).
    std::shared_ptr<const QList<DonorRowDisplay>> displays = std::make_shared<const QList<DonorRowDisplay>>();
    DonorStatistics statistics;
    QString recordsText = QStringLiteral("0 records"); // "{count} records"
    bool showEmptyState = true;                        // no row passes

    const Donor &rowDonor(qsizetype row) const { return donors.at(rows.at(row)); }
};

// Pure model of the donors page: no widgets, no database. Feed it each
// delivery of the donor list and each change of the search text.
//
// A delivery prepares one lower-cased search key per donor, so a keystroke
// costs one substring scan per donor; typing further only rescans the rows
// that matched the shorter text.
class DonorsPageModel final
{
public:
    void setDonors(const QList<Donor> &delivered);
    void setSearchQuery(const QString &query);

    const DonorsPageView &view() const { return m_view; }
    const QString &searchQuery() const { return m_query; }

    // One-shot form (benchmarks, tests): delivered rows + search text -> view.
    static DonorsPageView build(const QList<Donor> &delivered, const QString &query);

    static DonorRowDisplay rowDisplay(const Donor &donor);

private:
    // A donor passes when the trimmed, lower-cased query occurs in its full
    // name, family name, envelope number, e-mail or phone (not city, not notes).
    void applyFilter(bool narrowing);
    bool passes(qsizetype index, const QString &needle) const;

    QString m_query;
    QString m_needle;                // normalised query behind the current rows
    std::vector<qsizetype> m_listed; // indexes of every donor except the internal one
    std::vector<QString> m_keys;     // per delivered donor: the five fields, lower-cased, joined by a NUL
    DonorsPageView m_view;
};

} // namespace qf
