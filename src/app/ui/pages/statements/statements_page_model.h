#pragma once

#include "data/database/rows.h"
#include "documents/statements/statement_batch.h"
#include "documents/statements/statement_pdf_service.h"
#include "ui/kit/filter_values.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qf {

// One statement row, formatted once per recompute.
struct StatementRowDisplay {
    RowId donorId = 0;
    QString name;
    QString initials;
    int donations = 0;
    QString topCategory;
    bool categoryBadge = false; // "Uncategorized" and "—" are plain text
    QString topFund;
    QString total;
    int year = 0;
    bool detailed = false;
    bool operator==(const StatementRowDisplay &) const = default;
};

struct StatementsPageView {
    int donorCount = 0;
    qsizetype donationCount = 0;
    qint64 totalCents = 0;
    QStringList fundOptions; // without "All"
    QString recordsText = QStringLiteral("0 donors");
    bool empty = true;
    std::shared_ptr<const QList<StatementRowDisplay>> rows =
        std::make_shared<const QList<StatementRowDisplay>>();
};

// The statements page's rules without widgets: the year's gifts and the
// categories in; the rows (one per donor who gave), cards and fund options
// out. A delivery groups the gifts by donor once and prepares each donor's
// search key and sort key, so a keystroke is one scan over the donors and a
// fund change one scan over the gifts.
class StatementsPageModel final
{
public:
    explicit StatementsPageModel(int year);

    void setDonations(const QList<DonationWithDonor> &donations);
    void setCategories(const QList<Category> &categories);
    // Every donor, so a household statement also names a member whose gifts
    // were all recorded under the other.
    void setDonors(const QList<Donor> &donors);
    // One statement per household: donors who share a family name (any
    // letter case) and an envelope number. Off by default.
    void setHouseholds(bool households);
    bool households() const { return m_households; }
    // "Generate All Statements" also writes the one print file.
    void setCombinedFile(bool combined) { m_combined = combined; }
    StatementBatchOptions batchOptions() const { return {m_combined}; }
    void setSearch(const QString &text);
    void setFund(const QString &fund);
    void clearFilters();
    // The row's "detailed" switch; kept while the donor stays listed.
    void setDetailed(RowId donorId, bool detailed);

    int year() const { return m_year; }
    const QString &search() const { return m_search; }
    const QString &fund() const { return m_fund; }
    const StatementsPageView &view() const { return m_view; }

    // The statement of a shown row: its donor's gifts under the current fund
    // filter, the row's switch, and whether its file name needs the number.
    std::optional<StatementRequest> request(int row) const;
    // Every shown row's statement, in the table's order.
    QList<StatementRequest> requests() const;

    // "Opened summary statement for Ann Lee (2025 · $120.00)"
    static QString openLogText(const StatementRequest &request);

private:
    struct Group {
        QList<Donor> members;       // the donor, or a household's members by id
        std::vector<qsizetype> all; // the gifts, newest first
        QString key;                // lower-cased name, e-mail, envelope and family
        QString lastKey;
        QString firstKey;
    };
    struct Shown {
        size_t group = 0;
        std::vector<qsizetype> gifts; // after the fund filter
        qint64 cents = 0;
        QString topCategory;
        QString topFund;
    };

    static QString heading(const Group &group);
    void prepare();
    void applyFund();
    void recompute();

    int m_year;
    QList<DonationWithDonor> m_donations;
    QHash<qint64, QString> m_categoryNames;
    QList<Donor> m_donors;
    bool m_households = false;
    bool m_combined = false;
    std::vector<QString> m_fundOf;     // per gift of m_donations; empty: not of the year
    std::vector<QString> m_categoryOf; // per gift
    std::vector<Group> m_groups;       // sorted by last name, then first name
    QSet<RowId> m_sharedNames;
    QStringList m_fundOptions;       // sorted, without "All"
    std::vector<Shown> m_fundGroups; // groups with gifts under the fund filter
    QHash<RowId, bool> m_detailed;
    QString m_search;
    QString m_fund = kAllFilter;
    std::vector<const Shown *> m_shown;
    StatementsPageView m_view;
};

} // namespace qf
