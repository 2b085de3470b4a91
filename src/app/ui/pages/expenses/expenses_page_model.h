#pragma once

#include "data/database/rows.h"
#include "data/stores/expense_store.h"
#include "ui/kit/filter_values.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qf {

// One table row, formatted once per recompute.
struct ExpenseRowDisplay {
    RowId id = 0;
    QString payee;
    QString details;   // "{category} • {fund} • {method} • {date}"
    QString reference; // the check or reference number; empty when none
    QString deposit;   // "DEP-000012" when the expense is in a bank deposit
    QString amount;
    bool operator==(const ExpenseRowDisplay &) const = default;
};

// The filters the page holds; "Clear" restores these values.
struct ExpensesFilters {
    QString search;
    QString fund = kAllFilter;
    QString period = QStringLiteral("Fiscal Year");
    QString category = kAllFilter;
    QString method = kAllFilter;
    int page = 1;
    bool operator==(const ExpensesFilters &) const = default;
};

struct ExpensesPageView {
    static constexpr int kPageSize = 50;

    bool loaded = false;     // the expenses have been delivered
    bool yearIsEmpty = true; // the fiscal year has no expense at all: the empty state
    QString emptyTitle;      // "No expenses registered for {year}."
    QString panelTitle;      // "All Funds Balance {year}" / "{fund} · {year}"
    QString panelSubtitle;
    qint64 incomeCents = 0;
    qint64 expensesCents = 0;
    qint64 availableCents = 0;
    QString visibleLabel = QStringLiteral("Visible Expenses"); // "Fund Expenses" with a fund
    qint64 visibleCents = 0;
    QStringList fundOptions; // without "All"
    QStringList categoryOptions;
    QStringList methodOptions;
    qsizetype count = 0; // filtered expenses, all pages
    QString countText;   // "{year} · {count} records"
    QString listTitle;   // "All Expenses • Fiscal Year • 2026"
    QString listSummary; // "{count} records • ${total}"
    int pageCount = 1;
    std::shared_ptr<const QList<ExpenseRowDisplay>> rows = std::make_shared<const QList<ExpenseRowDisplay>>();
    QList<ExpenseWithFund> pageExpenses; // the expenses of the shown rows, same order
};

// The expenses page's rules, without widgets or database: the funds, the
// year's donation totals per fund text, the active expense categories and
// the year's expenses in; the balance panel, the options, the filtered list
// and the current page out. The panel's figures come from the whole year;
// the period, category, method and search narrow only the list and its sum.
class ExpensesPageModel final
{
public:
    ExpensesPageModel(int year, const QDate &today);

    void setFunds(const QList<Fund> &funds);
    void setDonationTotals(const QList<FundTextTotal> &totals);
    void setCategories(const QList<ExpenseCategory> &categories);
    void setExpenses(const QList<ExpenseWithFund> &expenses);

    void setSearch(const QString &text);
    void setFundFilter(const QString &fund);
    void setPeriod(const QString &period);
    void setCategoryFilter(const QString &category);
    void setMethodFilter(const QString &method);
    void setPage(int page);
    void clearFilters();

    int year() const { return m_year; }
    const ExpensesFilters &filters() const { return m_filters; }
    const ExpensesPageView &view() const { return m_view; }
    // Every filtered expense, all pages, in the list's order: what the exports write.
    QList<ExpenseWithFund> filteredExpenses() const;

    static ExpenseRowDisplay rowDisplay(const ExpenseWithFund &row);
    // "Deleted expense $12.50 paid to Edison"
    static QString deleteLogText(const Expense &expense);
    // "Are you sure you want to delete the expense for \"Edison\"?"
    static QString deleteQuestion(const Expense &expense);

private:
    struct Prepared {
        qsizetype index = 0; // into m_expenses
        qint64 seconds = 0;  // the expense date as stored
        QString fund;        // trimmed, "General" when blank
        QString category;    // trimmed
        QString method;      // trimmed
        qint64 cents = 0;
    };

    void prepare();
    // The lower-cased searchable fields of each prepared expense, made at the
    // first search after a delivery: most deliveries are never searched.
    void prepareSearchKeys();
    void recompute();

    int m_year;
    QDate m_today;
    bool m_loaded = false;
    QList<Fund> m_funds;
    QList<FundTextTotal> m_donationTotals;
    QList<ExpenseCategory> m_categories;
    QList<ExpenseWithFund> m_expenses;
    std::vector<Prepared> m_prepared;  // the fiscal year's expenses, newest first
    std::vector<QString> m_searchKeys; // parallel to m_prepared once a search asks
    std::vector<qsizetype> m_filtered; // indexes into m_prepared
    ExpensesFilters m_filters;
    ExpensesPageView m_view;
};

} // namespace qf
