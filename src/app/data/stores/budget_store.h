#pragma once

#include "data/database/database_provider.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace qf {

// Which side of the books a budget line is on: a donation category
// (income) or an expense category.
enum class BudgetKind { Income, Expense };

// "Income" / "Expense", as stored.
QString budgetKindName(BudgetKind kind);

using MonthCents = std::array<qint64, 12>;

// One approved figure of a fiscal year. A yearly figure is spread evenly over
// the months unless `monthly`, when `months` holds the twelve figures (and
// `annualAmount` their sum).
struct BudgetLine {
    RowId id = 0;
    int fiscalYear = 0;
    BudgetKind kind = BudgetKind::Income;
    QString category;
    QString fund; // empty: every fund
    double annualAmount = 0.0;
    bool monthly = false;
    std::array<double, 12> months{};

    // The month figures in whole cents; an even spread gives the odd cents
    // to the first months, so the twelve always add up to the yearly figure.
    MonthCents monthCents() const;
    bool operator==(const BudgetLine &) const = default;
};

MonthCents spreadEvenly(qint64 annualCents);

// The budget and the actual figures of one line, month by month, in whole
// cents. A line that is not `budgeted` has actuals only.
struct BudgetActualLine {
    BudgetKind kind = BudgetKind::Income;
    QString category;
    QString fund; // empty: every fund not budgeted on a line of its own
    bool budgeted = true;
    MonthCents budget{};
    MonthCents actual{};
};

struct BudgetActual {
    int year = 0;
    QList<BudgetActualLine> lines; // income first, budgeted before unbudgeted, by category and fund
};

// Budget against actual over some months, in whole cents.
struct BudgetFigure {
    qint64 budget = 0;
    qint64 actual = 0;
    qint64 difference() const; // actual - budget
    // Actual as a percentage of the budget; none when there is no budget.
    std::optional<double> percent() const;
    void add(const BudgetFigure &other);
};

struct BudgetReportRow {
    BudgetKind kind = BudgetKind::Income;
    QString category;
    QString fund;
    bool budgeted = true;
    BudgetFigure month;
    BudgetFigure yearToDate;
};

// The board's report for one month of the year: that month and January to it.
struct BudgetReport {
    int year = 0;
    int month = 1; // 1..12
    QList<BudgetReportRow> income;
    QList<BudgetReportRow> expenses;
    BudgetFigure incomeMonth, incomeYearToDate, expenseMonth, expenseYearToDate;
    // Income less expenses, budget and actual alike.
    BudgetFigure netMonth() const;
    BudgetFigure netYearToDate() const;
};

BudgetReport budgetReport(const BudgetActual &figures, int month);

// The budget lines of each fiscal year and their figures. Actual figures
// follow the donation and expense reports: each amount in whole cents, the
// local calendar months of the year, donations under their category's name
// ("Uncategorized" without one) and fund (trimmed, "General" when blank),
// expenses under their category text and their fund's name.
class BudgetStore final
{
public:
    explicit BudgetStore(AppDatabase &db = appDatabase())
        : m_db(db)
    {}

    QFuture<QList<BudgetLine>> getBudgetLines(int year) const;
    LiveQuery<QList<BudgetLine>> *watchBudgetLines(QObject *owner, int year) const;
    // Inserts a line (id 0) or replaces it; refused with a message when the
    // year already has a line for that category and fund. Returns the id.
    QFuture<RowId> saveBudgetLine(const BudgetLine &line, Activity activity = {}) const;
    QFuture<int> deleteBudgetLine(RowId id, Activity activity = {}) const;
    // Copies the lines of `fromYear` that `toYear` does not have yet, each
    // figure raised by `percent` (rounded to cents). Returns how many.
    QFuture<int> copyBudget(int fromYear, int toYear, double percent, Activity activity = {}) const;

    QFuture<BudgetActual> getBudgetActual(int year) const;
    // Re-delivered when the budget, donations, expenses, funds or categories change.
    LiveQuery<BudgetActual> *watchBudgetActual(QObject *owner, int year) const;

private:
    AppDatabase &m_db;
};

} // namespace qf
