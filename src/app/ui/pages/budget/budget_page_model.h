#pragma once

#include "data/stores/budget_store.h"
#include "ui/kit/badge.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qf {

// One budget line as the list shows it.
struct BudgetLineRow {
    RowId id = 0;
    BudgetLine line;
    QString categoryText;
    QString kindText; // "Income" / "Expense"
    BadgeTone kindTone = BadgeTone::Green;
    QString fundText; // "All Funds" for a line of every fund
    QString annualText;
    QString spreadText;  // "Spread evenly" or "Monthly figures"
    QString monthlyText; // the first month's figure ("$100.00 a month") or the range
};

// One line of the budget-against-actual list.
struct BudgetActualRow {
    QString lineText;      // category, with the fund when it has one
    QString secondaryText; // "Income" / "Expense", "Unbudgeted"
    bool budgeted = true;
    bool total = false; // an income, expense or net total
    QString monthBudget, monthActual, monthDifference, monthPercent;
    QString yearBudget, yearActual, yearDifference, yearPercent;
    bool monthOver = false; // actual beyond the budget the wrong way
    bool yearOver = false;
};

struct BudgetView {
    QString incomeBudget, expenseBudget, netBudget, netActual;
    std::shared_ptr<const QList<BudgetLineRow>> lines = std::make_shared<QList<BudgetLineRow>>();
    std::shared_ptr<const QList<BudgetActualRow>> actual = std::make_shared<QList<BudgetActualRow>>();
    QString linesRecordsText;
    QString actualTitle; // "March 2026 and year to date"
};

namespace BudgetPageModel {

// "January" .. "December".
QStringList monthNames();
// The month a report opens on: today's month in the current year, December
// for a past year, January for a future one.
int defaultMonth(int fiscalYear, const QDate &today);

QString lineName(const QString &category, const QString &fund);
// "40.1%"; "—" without a budget.
QString percentText(const BudgetFigure &figure);
// Income below its budget, or expenses above theirs.
bool isUnfavourable(BudgetKind kind, const BudgetFigure &figure);

BudgetView build(const QList<BudgetLine> &lines, const BudgetActual &actual, int month);

// Rows of the budget-against-actual table (lines, then the totals), shared
// by the page and the report files.
QList<BudgetActualRow> actualRows(const BudgetReport &report);

// The yearly figure's text check for the dialog; empty when fine.
QString amountError(const QString &text);

} // namespace BudgetPageModel
} // namespace qf
