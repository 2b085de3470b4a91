/*
 * Keeps the yearly budget lines and sets them against the gifts and expenses actually booked.
 * Saving and copying both go through writeLine, which normalizes a line and refuses a second one
 * for the same year, kind, category and fund. For the comparison, readBudgetActual gathers twelve
 * month cells per line in whole cents, and budgetReport, which needs no database, cuts a month and
 * a year-to-date figure out of that result. The store's methods hand their work to the database as
 * callbacks, and the table helpers use the DbContext passed to them.
 */
#include "data/stores/budget_store.h"

#include "base/domain/cents.h"
#include "base/domain/ledger_names.h"
#include "data/stores/table.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qf {
namespace {

const QString kBudgetLines = QStringLiteral("budget_lines");

QString monthColumn(int month)
{
    // Pads to two digits: month 3 gives month_03, month 12 gives month_12.
    return QStringLiteral("month_%1").arg(month, 2, 10, QLatin1Char('0'));
}

QString lineColumns()
{
    // The order is a contract. readLines reads by position, with the id at 0 and the months at 7
    // to 18, and lineValues lists its values in this order without the id. A column added here has
    // to be added in both.
    QStringList columns = {QStringLiteral("id"),     QStringLiteral("fiscal_year"),
                           QStringLiteral("kind"),   QStringLiteral("category"),
                           QStringLiteral("fund"),   QStringLiteral("annual_amount"),
                           QStringLiteral("monthly")};
    for (int month = 1; month <= 12; ++month)
        columns << monthColumn(month);
    return columns.join(QStringLiteral(", "));
}

BudgetKind kindFromName(const QString &name)
{
    // Text other than exactly "Expense" reads as income, so an unknown kind raises no error.
    return name == QLatin1String("Expense") ? BudgetKind::Expense : BudgetKind::Income;
}

QList<BudgetLine> readLines(DbContext &c, int year)
{
    // Kinds sort as text, so descending order puts Income before Expense.
    SqlStatement statement = c.prepare(QStringLiteral("SELECT %1 FROM budget_lines WHERE fiscal_year = ? "
                                                      "ORDER BY kind DESC, category, fund, id")
                                           .arg(lineColumns()),
                                       {year});
    QList<BudgetLine> lines;
    while (statement.step()) {
        BudgetLine line;
        line.id = statement.int64(0);
        line.fiscalYear = int(statement.int64(1));
        line.kind = kindFromName(statement.text(2));
        line.category = statement.text(3);
        // A NULL fund marks the category's line for every fund; from here on an empty string
        // stands for it.
        line.fund = statement.isNull(4) ? QString() : statement.text(4);
        line.annualAmount = statement.real(5);
        line.monthly = statement.int64(6) != 0;
        for (int month = 0; month < 12; ++month)
            line.months[month] = statement.real(7 + month);
        lines.append(line);
    }
    return lines;
}

// The line as it is stored: trimmed names, the yearly figure as the sum of
// the months when they are given.
BudgetLine normalized(BudgetLine line)
{
    // Trimming comes before the check, so a category of nothing but spaces is refused too.
    line.category = line.category.trimmed();
    line.fund = line.fund.trimmed();
    if (line.category.isEmpty())
        throw std::runtime_error("Choose a category for the budget line.");
    if (line.monthly) {
        CentsTotal total;
        // Each month is rounded before it is added, so the yearly figure equals the sum of the
        // stored months. Whatever yearly figure the caller passed is overwritten.
        for (double &amount : line.months) {
            amount = wholeCents(amount);
            total.add(amount);
        }
        line.annualAmount = total.amount();
    } else {
        line.annualAmount = wholeCents(line.annualAmount);
        // Clears month figures left over from a line that used to be monthly.
        line.months.fill(0.0);
    }
    return line;
}

QVariantList lineValues(const BudgetLine &line)
{
    // Same order as lineColumns without the id. An empty fund goes in as NULL, which is why
    // hasSameLine wraps the column in IFNULL: in SQL a NULL equals nothing.
    QVariantList values{line.fiscalYear,   budgetKindName(line.kind),
                        line.category,     line.fund.isEmpty() ? QVariant() : QVariant(line.fund),
                        line.annualAmount, line.monthly ? 1 : 0};
    for (double amount : line.months)
        values << amount;
    return values;
}

bool hasSameLine(DbContext &c, const BudgetLine &line)
{
    // The id test leaves out the line itself, so saving an existing line unchanged does not count
    // as a duplicate.
    return c.scalarInt(QStringLiteral("SELECT COUNT(*) FROM budget_lines WHERE fiscal_year = ? AND kind = ? "
                                      "AND category = ? AND IFNULL(fund, '') = ? AND id <> ?"),
                       {line.fiscalYear, budgetKindName(line.kind), line.category, line.fund, line.id}) > 0;
}

RowId writeLine(DbContext &c, const BudgetLine &given)
{
    // Normalizing first lets the duplicate check compare names as they are stored: "Rent " clashes
    // with an existing "Rent".
    const BudgetLine line = normalized(given);
    if (hasSameLine(c, line))
        throw std::runtime_error(
            QStringLiteral("The %1 budget already has a line for %2%3.")
                .arg(QString::number(line.fiscalYear), line.category,
                     line.fund.isEmpty() ? QString() : QStringLiteral(" in the %1 fund").arg(line.fund))
                .toStdString());
    // Drops the id, the first column, so that columns and values pair up one to one.
    QStringList columns = lineColumns().split(QStringLiteral(", ")).mid(1);
    QVariantList values = lineValues(line);
    if (line.id == 0) {
        // Set on insert only; an update leaves the creation time as it was.
        columns << QStringLiteral("created_at");
        values << Clock::now().toSecsSinceEpoch();
        QStringList marks(columns.size(), QStringLiteral("?"));
        c.execute(QStringLiteral("INSERT INTO budget_lines (%1) VALUES (%2)")
                      .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                  values);
        return c.db().getLastInsertRowid();
    }
    QStringList assignments;
    for (const QString &column : std::as_const(columns))
        assignments << column + QStringLiteral(" = ?");
    // The id goes last because its placeholder in the WHERE clause follows those of the
    // assignments.
    values << line.id;
    // No row touched means the id is gone, for example deleted meanwhile; throwing keeps that from
    // passing as a save.
    if (c.execute(QStringLiteral("UPDATE budget_lines SET %1 WHERE id = ?")
                      .arg(assignments.join(QStringLiteral(", "))),
                  values) == 0)
        throw std::runtime_error("The budget line no longer exists.");
    return line.id;
}

// The year's months as stored seconds: [i] is the first moment of month i+1,
// [12] that of the next year, by local time as every year filter.
QVariantList monthBounds(int year)
{
    // Thirteen values, bound as ?1 to ?13. startOfDay gives the first moment that exists on the
    // day, even where a clock change skips midnight.
    QVariantList bounds;
    for (int month = 1; month <= 12; ++month)
        bounds << QDate(year, month, 1).startOfDay().toSecsSinceEpoch();
    bounds << QDate(year + 1, 1, 1).startOfDay().toSecsSinceEpoch();
    return bounds;
}

// Builds SQL that turns a stored moment into a month index from 0 to 11: below ?2 (1 February) is
// 0, below ?12 (1 December) is 10, the rest is 11. The first true test wins, so the bounds must
// rise. The caller's WHERE has to keep to the year, or dates outside it would land in January or
// December.
QString monthCase(const QString &column)
{
    QString sql = QStringLiteral("CASE");
    for (int month = 1; month < 12; ++month)
        sql += QStringLiteral(" WHEN %1 < ?%2 THEN %3").arg(column).arg(month + 1).arg(month - 1);
    return sql + QStringLiteral(" ELSE 11 END");
}

// Finds a line within one year's figures; an empty fund means every fund. Equality and qHash cover
// the same three fields, and a new field belongs in both.
struct LineKey {
    BudgetKind kind;
    QString category;
    QString fund;
    bool operator==(const LineKey &) const = default;
};

size_t qHash(const LineKey &key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.kind), key.category, key.fund);
}

BudgetActual readBudgetActual(DbContext &c, int year)
{
    BudgetActual result;
    result.year = year;
    // Holds positions rather than pointers, since the list may move its elements as it grows.
    QHash<LineKey, qsizetype> index;
    for (const BudgetLine &line : readLines(c, year)) {
        BudgetActualLine figures;
        figures.kind = line.kind;
        figures.category = line.category;
        figures.fund = line.fund;
        figures.budget = line.monthCents();
        // Read before the append, the size is the position this line is about to get.
        index.insert({line.kind, line.category, line.fund}, result.lines.size());
        result.lines.append(figures);
    }
    QList<BudgetActualLine> unbudgeted;
    QHash<LineKey, qsizetype> unbudgetedIndex;
    // A fund's own line takes its actuals first, then the category's line for
    // every fund; what neither takes is listed as unbudgeted.
    const auto addActual = [&](BudgetKind kind, const QString &category, const QString &fund, int month,
                               qint64 cents) {
        // With one Rent line for Building and one without a fund, 5000 cents of Rent for Building
        // go to the first and 2000 for Youth to the second. Each amount lands in a single line, so
        // nothing is counted twice.
        const auto own = index.constFind({kind, category, fund});
        const auto shared = own != index.cend() ? own : index.constFind({kind, category, QString()});
        if (shared != index.cend()) {
            qint64 &cell = result.lines[*shared].actual[month];
            cell = addCents(cell, cents);
            return;
        }
        // The fund is dropped here, so a category's unbudgeted amounts from different funds share
        // one row.
        const LineKey key{kind, category, QString()};
        auto found = unbudgetedIndex.constFind(key);
        if (found == unbudgetedIndex.cend()) {
            BudgetActualLine line;
            line.kind = kind;
            line.category = category;
            line.budgeted = false;
            found = unbudgetedIndex.insert(key, unbudgeted.size());
            unbudgeted.append(line);
        }
        qint64 &cell = unbudgeted[*found].actual[month];
        cell = addCents(cell, cents);
    };

    const QVariantList bounds = monthBounds(year);
    // The LEFT JOIN keeps gifts without a category, which would otherwise be missing from the
    // totals. The numbered placeholders let the month expression and the date range share one set
    // of bounds.
    SqlStatement donations = c.prepare(
        QStringLiteral("SELECT categories.name, fund_key(donations.fund), %1, "
                       "TOTAL(whole_cents(donations.amount)) FROM donations LEFT JOIN categories ON "
                       "categories.id = donations.category_id WHERE donations.donation_date >= ?1 AND "
                       "donations.donation_date < ?13 GROUP BY 1, 2, 3")
            .arg(monthCase(QStringLiteral("donations.donation_date"))),
        bounds);
    while (donations.step()) {
        // Trimmed to match the names normalized stores. Two categories that differ only in outer
        // spaces come as separate rows, which is why addActual adds to a cell instead of setting
        // it.
        const QString category =
            donations.isNull(0) ? QStringLiteral("Uncategorized") : donations.text(0).trimmed();
        addActual(BudgetKind::Income, category, donations.text(1), int(donations.int64(2)),
                  donations.int64(3));
    }
    SqlStatement expenses = c.prepare(
        QStringLiteral("SELECT expenses.category, funds.name, %1, TOTAL(whole_cents(expenses.amount)) FROM "
                       "expenses LEFT JOIN funds ON funds.id = expenses.fund_id WHERE expenses.expense_date "
                       ">= ?1 AND expenses.expense_date < ?13 GROUP BY 1, 2, 3")
            .arg(monthCase(QStringLiteral("expenses.expense_date"))),
        bounds);
    while (expenses.step()) {
        // An expense without a matching fund gets an empty fund and so goes straight to the
        // category's line for every fund.
        const QString fund = expenses.isNull(1) ? QString() : fundName(expenses.text(1));
        addActual(BudgetKind::Expense, expenses.text(0).trimmed(), fund, int(expenses.int64(2)),
                  expenses.int64(3));
    }

    // Sorting makes the positions in unbudgetedIndex stale, so it has to follow the last addActual
    // call.
    std::sort(unbudgeted.begin(), unbudgeted.end(), [](const BudgetActualLine &a, const BudgetActualLine &b) {
        return a.category.localeAwareCompare(b.category) < 0;
    });
    QList<BudgetActualLine> ordered;
    // Gives budgeted income, unbudgeted income, budgeted expenses, unbudgeted expenses; inside
    // each group the earlier order stays.
    for (const BudgetKind kind : {BudgetKind::Income, BudgetKind::Expense}) {
        for (const QList<BudgetActualLine> *part : {&result.lines, &unbudgeted}) {
            for (const BudgetActualLine &line : *part) {
                if (line.kind == kind)
                    ordered.append(line);
            }
        }
    }
    result.lines = ordered;
    return result;
}

BudgetFigure figureOver(const BudgetActualLine &line, int first, int last)
{
    BudgetFigure figure;
    // Months count from 1 here and cells from 0: first 1 and last 3 add up cells 0 to 2.
    for (int month = first; month <= last; ++month) {
        figure.budget = addCents(figure.budget, line.budget[month - 1]);
        figure.actual = addCents(figure.actual, line.actual[month - 1]);
    }
    return figure;
}

BudgetFigure net(const BudgetFigure &income, const BudgetFigure &expenses)
{
    return {subtractCents(income.budget, expenses.budget), subtractCents(income.actual, expenses.actual)};
}

} // namespace

QString budgetKindName(BudgetKind kind)
{
    // This text is stored in the table and read back by kindFromName; with another word for
    // Expense, expense rows already saved and new ones would no longer agree.
    return kind == BudgetKind::Expense ? QStringLiteral("Expense") : QStringLiteral("Income");
}

MonthCents spreadEvenly(qint64 annualCents)
{
    MonthCents months{};
    // 1000 cents give a share of 83 with 4 left over, so the first four months get 84 and the
    // other eight 83, again 1000. Division truncates toward zero, so -1000 gives four months of
    // -84 and eight of -83.
    const qint64 share = annualCents / 12;
    const qint64 left = annualCents % 12; // same sign as the figure
    for (int month = 0; month < 12; ++month)
        months[month] = share + (month < std::abs(left) ? (left < 0 ? -1 : 1) : 0);
    return months;
}

MonthCents BudgetLine::monthCents() const
{
    if (!monthly)
        return spreadEvenly(toCents(annualAmount));
    MonthCents cents{};
    for (int month = 0; month < 12; ++month)
        cents[month] = toCents(months[month]);
    return cents;
}

qint64 BudgetFigure::difference() const
{
    // Positive means above budget for both kinds: extra income, but overspending on an expense.
    return subtractCents(actual, budget);
}

std::optional<double> BudgetFigure::percent() const
{
    // Without a budget there is nothing to divide by, so unset stands for "no percentage" rather
    // than 0.
    if (budget == 0)
        return std::nullopt;
    return double(actual) * 100.0 / double(budget);
}

void BudgetFigure::add(const BudgetFigure &other)
{
    budget = addCents(budget, other.budget);
    actual = addCents(actual, other.actual);
}

BudgetFigure BudgetReport::netMonth() const
{
    return net(incomeMonth, expenseMonth);
}

BudgetFigure BudgetReport::netYearToDate() const
{
    return net(incomeYearToDate, expenseYearToDate);
}

BudgetReport budgetReport(const BudgetActual &figures, int month)
{
    BudgetReport report;
    report.year = figures.year;
    // Keeps the cell index in figureOver within 0 to 11: month 0 becomes 1, month 15 becomes 12.
    report.month = std::clamp(month, 1, 12);
    for (const BudgetActualLine &line : figures.lines) {
        BudgetReportRow row;
        row.kind = line.kind;
        row.category = line.category;
        row.fund = line.fund;
        row.budgeted = line.budgeted;
        row.month = figureOver(line, report.month, report.month);
        row.yearToDate = figureOver(line, 1, report.month);
        // The totals add up the very rows that are listed, unbudgeted ones included.
        const bool income = line.kind == BudgetKind::Income;
        (income ? report.incomeMonth : report.expenseMonth).add(row.month);
        (income ? report.incomeYearToDate : report.expenseYearToDate).add(row.yearToDate);
        (income ? report.income : report.expenses).append(row);
    }
    return report;
}

QFuture<QList<BudgetLine>> BudgetStore::getBudgetLines(int year) const
{
    return m_db.run<QList<BudgetLine>>([year](DbContext &c) { return readLines(c, year); });
}

LiveQuery<QList<BudgetLine>> *BudgetStore::watchBudgetLines(QObject *owner, int year) const
{
    return m_db.watch<QList<BudgetLine>>(owner, {kBudgetLines},
                                         [year](DbContext &c) { return readLines(c, year); });
}

QFuture<RowId> BudgetStore::saveBudgetLine(const BudgetLine &line, Activity activity) const
{
    // The line is captured by value because the work may run after this call has returned.
    return m_db.run<RowId>([line](DbContext &c) { return writeLine(c, line); }, std::move(activity));
}

QFuture<int> BudgetStore::deleteBudgetLine(RowId id, Activity activity) const
{
    return m_db.run<int>(
        [id](DbContext &c) {
            // Yields the number of rows removed; an unknown id gives 0 and, unlike a save, no
            // error.
            return c.execute(QStringLiteral("DELETE FROM budget_lines WHERE id = ?"), {id});
        },
        std::move(activity));
}

QFuture<int> BudgetStore::copyBudget(int fromYear, int toYear, double percent, Activity activity) const
{
    return m_db.run<int>(
        [=](DbContext &c) {
            DbTransaction transaction(c);
            // A percent of 5 gives 1.05, -10 gives 0.9, and 0 copies the amounts as they are.
            const double factor = 1.0 + percent / 100.0;
            int copied = 0;
            for (BudgetLine line : readLines(c, fromYear)) {
                // Id 0 makes writeLine insert a new row instead of updating the source line.
                line.id = 0;
                line.fiscalYear = toYear;
                // writeLine throws on a duplicate, which would end the whole copy before the
                // commit. Skipping here keeps the target year's own line and goes on with the
                // rest.
                if (hasSameLine(c, line))
                    continue;
                // Counts for yearly lines only; for monthly ones writeLine sums the scaled and
                // rounded months anew.
                line.annualAmount *= factor;
                for (double &amount : line.months)
                    amount *= factor;
                writeLine(c, line);
                ++copied;
            }
            transaction.commit();
            return copied;
        },
        std::move(activity));
}

QFuture<BudgetActual> BudgetStore::getBudgetActual(int year) const
{
    return m_db.run<BudgetActual>([year](DbContext &c) { return readBudgetActual(c, year); });
}

LiveQuery<BudgetActual> *BudgetStore::watchBudgetActual(QObject *owner, int year) const
{
    // Funds and categories are watched as well because actuals are matched by their names: a
    // rename can move amounts to another line.
    return m_db.watch<BudgetActual>(owner,
                                    {kBudgetLines, detail::tableName<Donation>(),
                                     detail::tableName<Expense>(), detail::tableName<Fund>(),
                                     detail::tableName<Category>()},
                                    [year](DbContext &c) { return readBudgetActual(c, year); });
}

} // namespace qf
