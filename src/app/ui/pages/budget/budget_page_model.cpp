/*
 * Turns budget lines and actual figures into display text and flags for the budget tables. build()
 * formats each line and sums the yearly budgets by kind, then gets a report for the month from
 * budgetReport() and passes it to actualRows(). There figureRow() fills the month and year halves
 * of a row, with percentText() and isUnfavourable() judging each half on its own. Nothing is kept
 * between calls.
 */
#include "ui/pages/budget/budget_page_model.h"

#include "base/domain/cents.h"
#include "base/format/amount_parser.h"
#include "base/format/money_format.h"

#include <QDate>
#include <QLocale>

namespace qf::BudgetPageModel {
namespace {

// formatMoney() takes an amount, so whole cents go through fromCents() first. A line's
// annualAmount is already an amount and skips this helper.
QString money(qint64 cents)
{
    return formatMoney(fromCents(cents));
}

// The kind affects only the two over flags, not the text. budgeted and total keep their defaults
// (true and false), so the caller sets them where they differ.
BudgetActualRow figureRow(const QString &name, const QString &secondary, BudgetKind kind,
                          const BudgetFigure &month, const BudgetFigure &year)
{
    BudgetActualRow row;
    row.lineText = name;
    row.secondaryText = secondary;
    row.monthBudget = money(month.budget);
    row.monthActual = money(month.actual);
    row.monthDifference = money(month.difference());
    row.monthPercent = percentText(month);
    row.yearBudget = money(year.budget);
    row.yearActual = money(year.actual);
    row.yearDifference = money(year.difference());
    row.yearPercent = percentText(year);
    row.monthOver = isUnfavourable(kind, month);
    row.yearOver = isUnfavourable(kind, year);
    return row;
}

} // namespace

QStringList monthNames()
{
    QStringList names;
    // QLocale counts months from 1 but the list from 0, so March, month 3, sits at index 2.
    for (int month = 1; month <= 12; ++month)
        names << QLocale(QLocale::English).standaloneMonthName(month);
    return names;
}

int defaultMonth(int fiscalYear, const QDate &today)
{
    if (today.year() == fiscalYear)
        return today.month();
    return today.year() > fiscalYear ? 12 : 1;
}

QString lineName(const QString &category, const QString &fund)
{
    // The two-argument arg() fills both places in one pass, so a "%2" typed inside a category name
    // stays as it is.
    return fund.isEmpty() ? category : QStringLiteral("%1 \u00B7 %2").arg(category, fund);
}

QString percentText(const BudgetFigure &figure)
{
    const std::optional<double> percent = figure.percent();
    if (!percent)
        return QStringLiteral("\u2014");
    // The fixed English locale keeps the separators the same on every system: 1234.56 becomes
    // "1,234.6%".
    return QLocale(QLocale::English).toString(*percent, 'f', 1) + QLatin1Char('%');
}

bool isUnfavourable(BudgetKind kind, const BudgetFigure &figure)
{
    // Both tests are strict, so a figure exactly on budget is not flagged. With a budget of 1000
    // and an actual of 900, income is flagged and an expense is not.
    return kind == BudgetKind::Income ? figure.actual < figure.budget : figure.actual > figure.budget;
}

QList<BudgetActualRow> actualRows(const BudgetReport &report)
{
    QList<BudgetActualRow> rows;
    // Appends a section's lines and then its total. The total's figures come from the report and
    // are not summed again here, and an empty section still gets its total row.
    const auto addSection = [&](const QList<BudgetReportRow> &section, BudgetKind kind, const QString &total,
                                const BudgetFigure &month, const BudgetFigure &year) {
        for (const BudgetReportRow &line : section) {
            QString secondary = budgetKindName(kind);
            if (!line.budgeted)
                secondary += QStringLiteral(" \u00B7 Unbudgeted");
            BudgetActualRow row =
                figureRow(lineName(line.category, line.fund), secondary, kind, line.month, line.yearToDate);
            row.budgeted = line.budgeted;
            rows.append(row);
        }
        BudgetActualRow row = figureRow(total, QString(), kind, month, year);
        row.total = true;
        rows.append(row);
    };
    addSection(report.income, BudgetKind::Income, QStringLiteral("Total Income"), report.incomeMonth,
               report.incomeYearToDate);
    addSection(report.expenses, BudgetKind::Expense, QStringLiteral("Total Expenses"), report.expenseMonth,
               report.expenseYearToDate);
    // Net is judged as income, because a smaller net is the worse one: 300 against a budget of 500
    // is flagged.
    BudgetActualRow net = figureRow(QStringLiteral("Net"), QString(), BudgetKind::Income, report.netMonth(),
                                    report.netYearToDate());
    net.total = true;
    rows.append(net);
    return rows;
}

BudgetView build(const QList<BudgetLine> &lines, const BudgetActual &actual, int month)
{
    BudgetView view;
    auto rows = std::make_shared<QList<BudgetLineRow>>();
    CentsTotal income, expenses;
    for (const BudgetLine &line : lines) {
        BudgetLineRow row;
        row.id = line.id;
        row.line = line;
        row.categoryText = line.category;
        row.kindText = budgetKindName(line.kind);
        row.kindTone = line.kind == BudgetKind::Income ? BadgeTone::Green : BadgeTone::Orange;
        row.fundText = line.fund.isEmpty() ? QStringLiteral("All Funds") : line.fund;
        row.annualText = formatMoney(line.annualAmount);
        const MonthCents months = line.monthCents();
        row.spreadText = line.monthly ? QStringLiteral("Monthly figures") : QStringLiteral("Spread evenly");
        // low and high are iterators into months, so months has to stay alive while they are used.
        // The wording follows the figures, not the line's monthly flag: twelve equal monthly
        // figures still read as one amount "a month".
        const auto [low, high] = std::minmax_element(months.begin(), months.end());
        row.monthlyText = *low == *high ? QStringLiteral("%1 a month").arg(money(*low))
                                        : QStringLiteral("%1 to %2 a month").arg(money(*low), money(*high));
        (line.kind == BudgetKind::Income ? income : expenses).add(line.annualAmount);
        rows->append(row);
    }
    view.lines = rows;
    view.incomeBudget = formatMoney(income.amount());
    view.expenseBudget = formatMoney(expenses.amount());
    // Subtracting whole cents keeps floating-point error out of the net.
    view.netBudget = money(subtractCents(income.cents(), expenses.cents()));
    const BudgetReport report = budgetReport(actual, month);
    // This is the net actual for the year to date, while the three budget totals above add up full
    // yearly amounts.
    view.netActual = money(report.netYearToDate().actual);
    view.actual = std::make_shared<QList<BudgetActualRow>>(actualRows(report));
    view.linesRecordsText =
        lines.size() == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(lines.size());
    // The month is taken from the report, so the title names the month its figures belong to.
    view.actualTitle =
        QStringLiteral("%1 %2 and year to date").arg(monthNames().value(report.month - 1)).arg(actual.year);
    return view;
}

QString amountError(const QString &text)
{
    const std::optional<double> amount = parseAmount(text);
    if (!amount)
        return QStringLiteral("Enter an amount, such as 1200.00.");
    if (isNegativeAmount(*amount))
        return QStringLiteral("A budget figure cannot be below zero.");
    return {};
}

} // namespace qf::BudgetPageModel
