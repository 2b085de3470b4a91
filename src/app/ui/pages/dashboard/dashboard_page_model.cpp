/*
 * Turns the figures, the current time and the organization's name into one view of formatted
 * texts, lists and chart values, and touches no widget. Setting the figures or the time stores the
 * input and rebuilds the entire view through recompute(), so its parts always come from the same
 * inputs. The name is the exception and is written straight into the view. The helpers for
 * greetings, icons, years and activity lines depend only on their arguments.
 */
#include "ui/pages/dashboard/dashboard_page_model.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"

#include <algorithm>

namespace qf {
namespace {

// Keeps the order it is given and does not sort, so a limit shows the first totals. A negative
// limit means no limit. With methodIcons set, the icon comes from each total's name and `icon` is
// ignored.
QList<DashboardEntry> entries(const QList<NamedTotal> &totals, qsizetype limit, const QString &icon,
                              bool methodIcons = false)
{
    QList<DashboardEntry> shown;
    for (const NamedTotal &total : totals) {
        if (limit >= 0 && shown.size() >= limit)
            break;
        shown.append({methodIcons ? DashboardPageModel::methodIcon(total.name) : icon, total.name,
                      formatMoney(total.amount)});
    }
    return shown;
}

} // namespace

DashboardPageModel::DashboardPageModel(int year, const QDateTime &now)
    : m_year(year)
    , m_now(now)
{
    // Makes the view usable at once, before any figures have been set.
    recompute();
}

void DashboardPageModel::setFigures(const DashboardFigures &figures)
{
    m_figures = figures;
    recompute();
}

void DashboardPageModel::setNow(const QDateTime &now)
{
    m_now = now;
    recompute();
}

void DashboardPageModel::setOrganizationName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // A blank name keeps the one already held.
    if (trimmed.isEmpty())
        return;
    // Both copies are needed: the member survives the next recompute(), which starts from a fresh
    // view, and the view's copy shows the name without a rebuild.
    m_organizationName = trimmed;
    m_view.organizationName = trimmed;
}

// Hours 0 to 11 are morning, 12 to 17 afternoon and 18 to 23 evening.
QString DashboardPageModel::greeting(int hour)
{
    if (hour < 12)
        return QStringLiteral("Good Morning");
    if (hour >= 18)
        return QStringLiteral("Good Evening");
    return QStringLiteral("Good Afternoon");
}

QString DashboardPageModel::methodIcon(const QString &method)
{
    // Case does not matter, but the whole word must match: "CASH" finds its icon, while "Credit
    // Card" gets the wallet at the end.
    const QString key = method.toLower();
    if (key == QLatin1String("cash"))
        return QStringLiteral("payments");
    if (key == QLatin1String("check"))
        return QStringLiteral("receipt_long");
    if (key == QLatin1String("card"))
        return QStringLiteral("credit_card");
    if (key == QLatin1String("online"))
        return QStringLiteral("language");
    return QStringLiteral("account_balance_wallet");
}

QList<int> DashboardPageModel::yearOptions(int currentYear, std::optional<int> firstYear,
                                           std::optional<int> lastYear)
{
    int latest = currentYear + 1;
    int earliest = currentYear - kYearsBack;
    // The recorded range counts only when both ends are known, and it can only widen the default
    // one.
    if (firstYear && lastYear) {
        latest = std::max(latest, *lastYear);
        earliest = std::min(earliest, *firstYear);
    }
    QList<int> years;
    for (int year = latest; year >= earliest; --year) {
        // The two ranges may lie apart, and the years between them are left out. If kYearsBack
        // were 3, the year 2025 and the records 2015 to 2016, the list would be 2026 to 2022, then
        // 2016 and 2015.
        const bool inDefault = year <= currentYear + 1 && year >= currentYear - kYearsBack;
        const bool inRecords = firstYear && lastYear && year >= *firstYear && year <= *lastYear;
        if (inDefault || inRecords)
            years.append(year);
    }
    return years;
}

DashboardActivity DashboardPageModel::donationActivity(const DonationWithDonor &row,
                                                       const QHash<qint64, QString> &names)
{
    const Donation &d = row.donation;
    QString name = (row.donor->firstName + QLatin1Char(' ') + row.donor->lastName).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Unnamed Donor");
    // Passing all three texts to one arg() call replaces them in a single pass, so a "%1" inside a
    // name stays as it is.
    const QString subtitle =
        QStringLiteral("%1 · %2 · %3").arg(categoryName(d.categoryId, names), fundName(d.fund), d.method);
    return {d.isSpecialDonation ? QStringLiteral("favorite") : QStringLiteral("volunteer_activism"), name,
            subtitle, formatMoney(d.amount), formatDate(d.donationDate)};
}

DashboardActivity DashboardPageModel::expenseActivity(const ExpenseWithFund &row)
{
    const Expense &e = row.expense;
    return {QStringLiteral("payments"), e.payee,
            QStringLiteral("%1 · %2 · %3").arg(e.category, row.fund.name, e.paymentMethod),
            formatMoney(e.amount), formatDate(e.expenseDate)};
}

// Builds a complete new view in a local and moves it into place at the end, so nothing is left
// over from the previous one.
void DashboardPageModel::recompute()
{
    const DashboardFigures &f = m_figures;
    DashboardView v;
    v.greeting = greeting(m_now.time().hour());
    v.organizationName = m_organizationName;
    v.yearLine = QStringLiteral("Financial dashboard for %1.").arg(m_year);
    const int currentYear = m_now.date().year();
    v.yearOptions = yearOptions(currentYear, f.firstYear, f.lastYear);
    v.shownYear = v.yearOptions.contains(m_year) ? m_year : currentYear;

    v.lifetimeGiving = formatMoney(f.lifetimeGiving);
    v.yearGiving = formatMoney(f.yearGiving);
    v.yearExpenses = formatMoney(f.yearExpenses);
    v.netBalance = formatMoney(f.yearGiving - f.yearExpenses);
    v.depositedAmount = formatMoney(f.depositedAmount);
    v.depositCount = QString::number(f.depositCount);
    v.undepositedAmount = formatMoney(f.undepositedAmount);
    v.undepositedCount = QString::number(f.undepositedCount);
    // Months count from 1 and the array from 0, so March reads index 2. A page for another year
    // has no current month and shows zero.
    const double thisMonth = m_year == currentYear ? f.givingByMonth[size_t(m_now.date().month() - 1)] : 0.0;
    v.thisMonth = formatMoney(thisMonth);
    // Without donations the average would divide by zero. With 500.00 from 4 donations it is
    // 125.00.
    v.averageGift = formatMoney(f.yearDonationCount > 0 ? f.yearGiving / double(f.yearDonationCount) : 0.0);
    v.largestGift = formatMoney(f.yearDonationCount > 0 ? f.largestGift : 0.0);
    v.totalDonors = QString::number(f.totalDonors);
    v.activeDonors = QString::number(f.activeDonors);
    v.inactiveDonors = QString::number(f.totalDonors - f.activeDonors);

    // Decided on whole cents: a balance of -1e-15 shows $0.00 and is no alert.
    for (const FundBalance &balance : f.fundBalances) {
        // The limit counts alerts, not funds looked at, so funds in good standing do not use it
        // up.
        if (v.fundAlerts.size() >= kAlertCount)
            break;
        if (isNegativeAmount(balance.balance))
            v.fundAlerts.append({QStringLiteral("warning"), balance.fund.name, formatMoney(balance.balance)});
    }

    v.topFunds = entries(f.donationFunds, kBreakdownSize, QStringLiteral("account_balance_wallet"));
    v.expenseFunds = entries(f.expenseFunds, kBreakdownSize, QStringLiteral("account_balance"));
    v.expenseCategories = entries(f.expenseCategories, kBreakdownSize, QStringLiteral("category"));
    v.topCategories = entries(f.donationCategories, kBreakdownSize, QStringLiteral("category"));
    // The -1 lists every payment method, unlike the capped breakdowns above.
    v.paymentMethods = entries(f.donationMethods, -1, {}, true);

    for (const DonationWithDonor &row : f.recentDonations)
        v.recentDonations.append(donationActivity(row, f.categoryNames));
    for (const DonationWithDonor &row : f.largestDonations)
        v.largestDonations.append(donationActivity(row, f.categoryNames));
    for (const ExpenseWithFund &row : f.recentExpenses)
        v.recentExpenses.append(expenseActivity(row));

    v.givingByMonth = f.givingByMonth;
    v.previousYearGivingByMonth = f.previousYearGivingByMonth;
    // Each month is tested, not the sum: +50 in one month and -50 in another would cancel out, yet
    // both deserve bars.
    v.hasGiving = std::any_of(v.givingByMonth.begin(), v.givingByMonth.end(),
                              [](double a) { return !isZeroAmount(a); }) ||
                  std::any_of(v.previousYearGivingByMonth.begin(), v.previousYearGivingByMonth.end(),
                              [](double a) { return !isZeroAmount(a); });
    // Every fund gets a bar, those below zero included, with its balance as a number because the
    // chart needs values and not text.
    for (const FundBalance &balance : f.fundBalances)
        v.fundBars.append({fundName(balance.fund.name), balance.balance});
    m_view = std::move(v);
}

} // namespace qf
