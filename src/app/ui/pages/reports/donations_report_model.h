#pragma once

#include "base/domain/ordered_totals.h"
#include "data/database/rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace qf {

// One row of the filtered donations list, formatted once per recompute.
struct DonationReportRow {
    bool special = false;
    QString name;
    QString category;
    QString fund;
    QString method;
    QString date;
    QString amount;
    bool operator==(const DonationReportRow &) const = default;
};

struct DonationReportFilters {
    QString period = QStringLiteral("All Fiscal Year");
    QString category = QStringLiteral("All");
    QString method = QStringLiteral("All");
    QString fund = QStringLiteral("All");
    QString type = QStringLiteral("All");
    std::optional<Donor> donor;
    int page = 1;
};

struct DonationReportView {
    static constexpr int kPageSize = 50;

    double totalIncome = 0.0;
    qsizetype count = 0;
    qsizetype uniqueDonors = 0;
    double specialOfferings = 0.0;
    // "Cash", "Check", "Card", "Online", in that order; the stored method
    // must equal the word exactly.
    std::array<double, 4> methodTotals{};
    QList<NamedTotal> categories; // largest first, all
    QList<NamedTotal> funds;
    std::array<double, 12> byMonth{}; // January first

    QList<Donor> donorOptions;
    QStringList categoryOptions; // without "All"
    QStringList fundOptions;

    int pageCount = 1;
    QString recordsText = QStringLiteral("0 records");
    bool empty = true;
    std::shared_ptr<const QList<DonationReportRow>> rows = std::make_shared<const QList<DonationReportRow>>();
    // Every filtered donation in list order: what the exports write.
    QList<DonationWithDonor> filtered;
};

// The donation reports' rules without widgets: the fiscal year's donations
// and the categories in; filters, figures, breakdowns and one page of rows out.
class DonationsReportModel final
{
public:
    static QStringList methodNames(); // "Cash", "Check", "Card", "Online"
    static QStringList typeNames();   // "All", "Individual", "Special Donation"

    DonationsReportModel(int year, const QDate &today);

    // The year's donations, newest first (rows of other years are ignored).
    void setDonations(const QList<DonationWithDonor> &donations);
    void setCategories(const QList<Category> &categories);

    void setPeriod(const QString &period);
    void setCategoryFilter(const QString &category);
    void setMethodFilter(const QString &method);
    void setFundFilter(const QString &fund);
    void setTypeFilter(const QString &type);
    void setDonor(const std::optional<Donor> &donor);
    void setPage(int page);
    void clearFilters();

    int year() const { return m_year; }
    const DonationReportFilters &filters() const { return m_filters; }
    const DonationReportView &view() const { return m_view; }

    static QString listName(const DonationWithDonor &row);

private:
    void recompute();

    int m_year;
    QDate m_today;
    QList<DonationWithDonor> m_donations;
    QList<Category> m_categories;
    DonationReportFilters m_filters;
    DonationReportView m_view;
};

} // namespace qf
