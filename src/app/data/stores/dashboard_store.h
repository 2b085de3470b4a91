#pragma once

#include "base/domain/ordered_totals.h"
#include "data/database/database_provider.h"

#include <array>
#include <optional>

namespace qf {

// Everything the dashboard shows for one fiscal year, already summed.
// Donations count only while their donor exists and expenses only while their
// fund does, as the joined lists of the other pages have them.
struct DashboardFigures {
    double lifetimeGiving = 0.0; // every year
    double yearGiving = 0.0;
    qint64 yearDonationCount = 0;
    double largestGift = 0.0;
    double yearExpenses = 0.0;
    double depositedAmount = 0.0;
    qint64 depositCount = 0;
    double undepositedAmount = 0.0;
    qint64 undepositedCount = 0;
    qint64 totalDonors = 0;
    qint64 activeDonors = 0;

    // Largest first; equal totals in name order. Names follow the shared
    // fallbacks: "General" for a blank fund, "Uncategorized" for a missing
    // category, "Other" for a blank method or expense category.
    QList<NamedTotal> donationFunds;
    QList<NamedTotal> donationCategories;
    QList<NamedTotal> donationMethods;
    QList<NamedTotal> expenseFunds;
    QList<NamedTotal> expenseCategories;

    // Every fund with its all-years balance, by name.
    QList<FundBalance> fundBalances;

    // At most kListSize each. Recent: newest date first, then the later
    // entered; largest: largest amount first, then the earlier entered.
    QList<DonationWithDonor> recentDonations;
    QList<DonationWithDonor> largestDonations;
    QList<ExpenseWithFund> recentExpenses;
    // Every category's name by id, inactive ones included, for the list rows.
    QHash<qint64, QString> categoryNames;

    // Giving per local calendar month, January first.
    std::array<double, 12> givingByMonth{};
    std::array<double, 12> previousYearGivingByMonth{};

    // The local years of the earliest and latest dated donation, expense or
    // deposit; empty when there is none.
    std::optional<int> firstYear;
    std::optional<int> lastYear;

    static constexpr int kListSize = 6;
};

// The dashboard's one live query. The gift sums (year, months, lifetime, fund
// balances) are one pass over the gifts held on the database thread, kept
// exact from each commit's changed rows; the short lists and the small tables
// are SQL over the exact local-year bounds. One commit touching several
// tables re-runs it once.
class DashboardStore final
{
public:
    explicit DashboardStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    QFuture<DashboardFigures> getFigures(int year) const;
    // Reads the gifts the figures are summed from ahead of the first page
    // that needs them, in short slices between the other jobs: called while
    // the sign-in page waits for the user, so the dashboard after it is quick.
    // The future finishes once they are read (or could not be).
    QFuture<void> prepareFigures() const;
    LiveQuery<DashboardFigures> *watchFigures(QObject *owner, int year) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
