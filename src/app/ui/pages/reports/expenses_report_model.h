#pragma once

#include "base/domain/ordered_totals.h"
#include "data/database/rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace qf {

struct ExpenseReportRow {
    QString payee;
    QString fund;
    QString category;
    QString method;
    QString date;
    QString amount;
    bool operator==(const ExpenseReportRow &) const = default;
};

struct ExpenseReportFilters {
    QString period = QStringLiteral("All Fiscal Year");
    QString fund = QStringLiteral("All");
    QString category = QStringLiteral("All");
    QString method = QStringLiteral("All");
};

struct ExpenseReportView {
    static constexpr int kListLimit = 100;

    double total = 0.0;
    qsizetype count = 0;
    double average = 0.0;
    double largest = 0.0;
    QList<NamedTotal> funds; // largest first, all
    QList<NamedTotal> categories;
    QList<NamedTotal> methods;
    std::array<double, 12> byMonth{}; // January first

    QStringList fundOptions; // without "All"
    QStringList categoryOptions;
    QStringList methodOptions;

    QString recordsText = QStringLiteral("0 records");
    bool empty = true;
    // The first kListLimit filtered expenses.
    std::shared_ptr<const QList<ExpenseReportRow>> rows = std::make_shared<const QList<ExpenseReportRow>>();
    // Every filtered expense, newest first: what the exports write.
    QList<ExpenseWithFund> filtered;
};

// The expense reports' rules without widgets: the fiscal year's expenses and
// the active expense categories in; filters, figures, breakdowns and the
// first hundred rows out.
class ExpensesReportModel final
{
public:
    static QStringList builtInMethods();

    ExpensesReportModel(int year, const QDate &today);

    void setExpenses(const QList<ExpenseWithFund> &expenses);
    void setActiveCategories(const QList<ExpenseCategory> &categories);

    void setPeriod(const QString &period);
    void setFundFilter(const QString &fund);
    void setCategoryFilter(const QString &category);
    void setMethodFilter(const QString &method);
    void clearFilters();

    int year() const { return m_year; }
    const ExpenseReportFilters &filters() const { return m_filters; }
    const ExpenseReportView &view() const { return m_view; }

private:
    void recompute();

    int m_year;
    QDate m_today;
    QList<ExpenseWithFund> m_expenses;
    QList<ExpenseCategory> m_categories;
    ExpenseReportFilters m_filters;
    ExpenseReportView m_view;
};

} // namespace qf
