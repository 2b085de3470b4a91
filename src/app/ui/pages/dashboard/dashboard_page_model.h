#pragma once

#include "data/stores/dashboard_store.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace qf {

// One line of a breakdown card, a fund alert or a payment-method tile.
struct DashboardEntry {
    QString icon;
    QString name;
    QString value;
    bool operator==(const DashboardEntry &) const = default;
};

// One row of the recent/largest lists.
struct DashboardActivity {
    QString icon;
    QString title;
    QString subtitle;
    QString amount;
    QString date;
    bool operator==(const DashboardActivity &) const = default;
};

// One bar of the fund balances chart.
struct DashboardFundBar {
    QString name;
    double balance = 0.0;
};

// Everything the dashboard draws, as texts, for one delivery.
struct DashboardView {
    QString greeting;
    QString organizationName;
    QString yearLine; // "Financial dashboard for 2026."
    QList<int> yearOptions;
    int shownYear = 0;

    QString lifetimeGiving, yearGiving, yearExpenses, netBalance;
    QString depositedAmount, depositCount, undepositedAmount, undepositedCount;
    QString thisMonth, averageGift, largestGift;
    QString totalDonors, activeDonors, inactiveDonors;

    QList<DashboardEntry> fundAlerts; // empty: "No Negative Funds" / "OK"
    QList<DashboardEntry> topFunds, expenseFunds, expenseCategories, topCategories, paymentMethods;
    QList<DashboardActivity> recentDonations, recentExpenses, largestDonations;

    std::array<double, 12> givingByMonth{};
    std::array<double, 12> previousYearGivingByMonth{};
    bool hasGiving = false; // any month of either year shows a non-zero amount
    QList<DashboardFundBar> fundBars;
};

// The dashboard's rules without widgets: figures of the store in, texts out.
class DashboardPageModel final
{
public:
    static constexpr int kBreakdownSize = 6;
    static constexpr int kAlertCount = 5;
    static constexpr int kYearsBack = 10;

    // now: the local date-time the page is drawn at (greeting, "This Month").
    DashboardPageModel(int year, const QDateTime &now);

    void setFigures(const DashboardFigures &figures);
    // A new reading of the clock (the greeting, "This Month", the years offered).
    void setNow(const QDateTime &now);
    // The trimmed name replaces "Quillmoor Finance" unless it is blank.
    void setOrganizationName(const QString &name);

    int year() const { return m_year; }
    const DashboardView &view() const { return m_view; }

    static QString greeting(int hour);
    static QString methodIcon(const QString &method);
    // Next year, this year and the ten before it, plus every year from the
    // first to the last dated record; latest first.
    static QList<int> yearOptions(int currentYear, std::optional<int> firstYear, std::optional<int> lastYear);
    static DashboardActivity donationActivity(const DonationWithDonor &row,
                                              const QHash<qint64, QString> &names);
    static DashboardActivity expenseActivity(const ExpenseWithFund &row);

private:
    void recompute();

    int m_year;
    QDateTime m_now;
    QString m_organizationName = QStringLiteral("Quillmoor Finance");
    DashboardFigures m_figures;
    DashboardView m_view;
};

} // namespace qf
