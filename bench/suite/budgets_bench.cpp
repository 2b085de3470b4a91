// 24. Budget vs Actual for the current year: the program's figures (its
//     database thread, the lines matched to the actuals, the month and
//     year-to-date report) beside the raw SQL aggregates of the same figures.
// 25. The pledges page's figures with 5,000 pledges: the program's pledge
//     progress and page rows beside one raw query of the same sums.
// 26. One statement with a "Pledges" box beside the same statement without.

#include "bench_registry.h"
#include "raw_sqlite.h"

#include "base/domain/cents.h"
#include "data/database/app_database.h"
#include "data/stores/budget_store.h"
#include "data/stores/pledge_store.h"
#include "documents/statements/statement_pdf_service.h"
#include "ui/pages/pledges/pledges_page_model.h"

#include <QDate>
#include <QDateTime>

#include <numeric>

namespace qf::bench {
namespace {

// Times three pieces of budget and pledge work, each against a floor that yields comparable
// results: the yearly budget report, the pledges page and a statement with its pledges. The first
// two replace the budget lines or pledges in a working copy, then open that copy both through the
// program and through a read-only raw connection; the statement is built from data made in memory.
// Each pass runs the floor once, before the program in odd passes and after it in even ones, then
// compares the two results outside the timed part. A mismatch is reported as a failure and ends
// that benchmark.
constexpr int kBudgetActual = 24;
constexpr int kPledgesPage = 25;
constexpr int kStatementPledges = 26;
constexpr int kPledges = 5000;

// Midnight on 1 January in local time, as Unix seconds. The queries take yearStart(year) as
// inclusive and yearStart(year + 1) as exclusive, so a gift at the very start of a year counts in
// that year alone.
std::int64_t yearStart(int year)
{
    return QDate(year, 1, 1).startOfDay().toSecsSinceEpoch();
}

// A line per donation and expense category (half of them per fund as well),
// written into the working copy once.
void writeBudget(const QString &path, int year)
{
    // The connection is local to this function, so it is gone before the caller opens the
    // program's database on the same file.
    RawDatabase raw(path, RawDatabase::Mode::ReadWrite);
    raw.exec("BEGIN");
    raw.exec("DELETE FROM budget_lines");
    RawStatement insert(raw, "INSERT INTO budget_lines (fiscal_year, kind, category, fund, annual_amount, "
                             "created_at) VALUES (?, ?, ?, ?, ?, 0)");
    // Income names come from the categories table, expense names from the categories that occur in
    // expenses. The text SQLite returns is valid just until the next step, so it is copied into
    // strings.
    std::vector<std::pair<std::string, std::string>> names;
    RawStatement categories(raw, "SELECT 'Income', name FROM categories UNION ALL SELECT DISTINCT 'Expense', "
                                 "category FROM expenses");
    while (categories.step())
        names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(categories.handle(), 0)),
                           reinterpret_cast<const char *>(sqlite3_column_text(categories.handle(), 1)));
    std::vector<std::string> funds;
    RawStatement fundNames(raw, "SELECT name FROM funds");
    while (fundNames.step())
        funds.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(fundNames.handle(), 0)));
    // Every name gets a line without a fund, and every second one also a line for a fund. With two
    // funds, name 0 gets 12,000 plus 2,400 for the first fund, name 1 gets 12,100 alone, and name
    // 2 gets 12,200 plus 2,400, again for the first fund (2 % 2 is 0). Keep the amounts whole: the
    // floor cuts off fractions when it adds them up.
    for (size_t i = 0; i < names.size(); ++i) {
        insert.bind(1, std::int64_t(year));
        insert.bind(2, names[i].first);
        insert.bind(3, names[i].second);
        insert.bindNull(4);
        insert.bind(5, 12000.0 + double(i) * 100.0);
        insert.run();
        if (i % 2 == 0 && !funds.empty()) {
            insert.bind(1, std::int64_t(year));
            insert.bind(2, names[i].first);
            insert.bind(3, names[i].second);
            insert.bind(4, funds[i % funds.size()]);
            insert.bind(5, 2400.0);
            insert.run();
        }
    }
    raw.exec("COMMIT");
}

// The floor: the budget lines read, and the year's actuals summed in SQL per
// category, fund and month (whole cents as ROUND(amount * 100)).
std::int64_t rawBudgetActual(RawDatabase &raw, int year)
{
    // Builds a CASE that turns a time into a month index from 0 to 11. The first matching WHEN
    // wins, so the limits must rise. 15 March is not before 1 February or 1 March but is before 1
    // April, where month is 4, and gets 4 - 2 = 2. Whatever is not before 1 December gets 11.
    std::string monthCase = "CASE";
    for (int month = 2; month <= 12; ++month)
        monthCase += " WHEN d < " + std::to_string(QDate(year, month, 1).startOfDay().toSecsSinceEpoch()) +
                     " THEN " + std::to_string(month - 2);
    monthCase += " ELSE 11 END";
    const std::string from = std::to_string(yearStart(year));
    const std::string to = std::to_string(yearStart(year + 1));
    // One checksum for all three queries: budgets in whole units, plus gifts in cents, minus
    // expenses in cents. The mixed units do no harm, because budgetActual() builds its own figure
    // the same way. Budgets of 12,000, gifts of 2,500 cents and expenses of 1,000 cents give
    // 13,500.
    std::int64_t total = 0;
    RawStatement lines(raw,
                       ("SELECT kind, category, fund, annual_amount FROM budget_lines WHERE fiscal_year = " +
                        std::to_string(year))
                           .c_str());
    while (lines.step())
        total += std::int64_t(sqlite3_column_double(lines.handle(), 3));
    // The inner query renames the date to d, so the same CASE serves donations and expenses. Each
    // amount is rounded to cents before the sum, 19.99 to 1999, which keeps fractions from piling
    // up. The LEFT JOIN keeps gifts without a matching category; an inner join would drop them
    // from the total.
    std::string donations =
        "SELECT c.name, trim(x.fund), " + monthCase +
        ", SUM(ROUND(x.amount * 100)) FROM (SELECT category_id, fund, amount, donation_date AS d "
        "FROM donations WHERE donation_date >= " +
        from + " AND donation_date < " + to +
        ") x LEFT JOIN categories c ON c.id = x.category_id GROUP BY 1, 2, 3";
    RawStatement gifts(raw, donations.c_str());
    while (gifts.step())
        total += sqlite3_column_int64(gifts.handle(), 3);
    // Here the category is stored as text and the fund as an id, the reverse of donations, so the
    // join goes to funds. Expenses without a matching fund stay in, under a NULL name.
    std::string expenses =
        "SELECT x.category, f.name, " + monthCase +
        ", SUM(ROUND(x.amount * 100)) FROM (SELECT category, fund_id, amount, expense_date AS d "
        "FROM expenses WHERE expense_date >= " +
        from + " AND expense_date < " + to + ") x LEFT JOIN funds f ON f.id = x.fund_id GROUP BY 1, 2, 3";
    RawStatement spent(raw, expenses.c_str());
    while (spent.step())
        total -= sqlite3_column_int64(spent.handle(), 3);
    return total;
}

// Income minus expenses in cents over all months. Lines without a budget count too, since the
// floor sums the year's gifts and expenses whether budgeted or not.
std::int64_t actualNet(const BudgetActual &figures)
{
    std::int64_t net = 0;
    for (const BudgetActualLine &line : figures.lines)
        for (const qint64 cents : line.actual)
            net += line.kind == BudgetKind::Income ? cents : -cents;
    return net;
}

void budgetActual(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kBudgetActual, QStringLiteral("Budget vs Actual, a year"), scale.label(), 1.5,
        QStringLiteral("the budget lines and the GROUP BY month sums in raw SQL")};
    try {
        const int year = context.currentYear();
        const QString path = context.workingCopy(scale, QStringLiteral("budget_actual"));
        // Must come before the program opens the file, so that both sides read the same finished
        // budget lines.
        writeBudget(path, year);
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            BudgetActual figures;
            BudgetReport report;
            std::int64_t floorTotal = 0;
            double floorSeconds = 0.0;
            auto runFloor = [&] {
                floorSeconds = timeSeconds([&] { floorTotal = rawBudgetActual(raw, year); });
            };
            if (iteration % 2)
                runFloor();
            const double subject = timeSeconds([&] {
                figures = BudgetStore(database).getBudgetActual(year).result();
                report = budgetReport(figures, 12);
            });
            // Tests the number before raising it, so this is the exact opposite of the test above
            // and the floor runs once in each pass.
            if (iteration++ % 2 == 0)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // The floor adds the yearly budgets (whole units) and the net actual.
            const std::int64_t budgets = [&] {
                // Adds each budgeted line's months and turns the cents back into whole units, as
                // the floor reads them: 1,210,000 cents become 12,100. The qint64(0) makes
                // std::accumulate add in 64 bits.
                std::int64_t sum = 0;
                for (const BudgetActualLine &line : figures.lines)
                    if (line.budgeted)
                        sum += std::accumulate(line.budget.begin(), line.budget.end(), qint64(0)) / 100;
                return sum;
            }();
            // Compares sums, not single lines, so an amount filed under the wrong month or
            // category would not show here. The second test requires the report to have income
            // rows as well.
            if (budgets + actualNet(figures) != floorTotal || report.income.isEmpty()) {
                reportFailure(state, comparison,
                              QStringLiteral("the program's figures differ from the SQL sums"));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// Replaces all pledges with one per donor, in id order, and stops early when the donors run out
// before count is reached.
void writePledges(const QString &path, int year, int count)
{
    RawDatabase raw(path, RawDatabase::Mode::ReadWrite);
    raw.exec("BEGIN");
    raw.exec("DELETE FROM pledges");
    std::vector<std::string> funds;
    RawStatement fundNames(raw, "SELECT name FROM funds ORDER BY id");
    while (fundNames.step())
        funds.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(fundNames.handle(), 0)));
    RawStatement donors(raw, "SELECT id FROM donors ORDER BY id");
    RawStatement insert(raw,
                        "INSERT INTO pledges (donor_id, fund, fiscal_year, amount, frequency, created_at) "
                        "VALUES (?, ?, ?, ?, 'Monthly', 0)");
    int written = 0;
    while (written < count && donors.step()) {
        insert.bind(1, std::int64_t(sqlite3_column_int64(donors.handle(), 0)));
        // Alternates between the first two funds. The std::min keeps the index in range when there
        // is just one, and the test for an empty list comes first because a remainder by zero is
        // undefined.
        insert.bind(2, funds.empty() ? std::string("General")
                                     : funds[size_t(written) % std::min<size_t>(2, funds.size())]);
        insert.bind(3, std::int64_t(year));
        // The amounts run from 500 to 2,450 in steps of 50 and start over after 40 pledges: number
        // 39 gets 2,450, number 40 gets 500 again.
        insert.bind(4, 500.0 + double(written % 40) * 50.0);
        insert.run();
        ++written;
    }
    raw.exec("COMMIT");
}

// The floor: the pledges with their donors and the year's gifts per donor and
// fund, in one raw query.
std::int64_t rawPledgeSums(RawDatabase &raw, int year, int *rows)
{
    // Sums the gifts per donor and fund first, then joins them to the pledges, so a pledge stays
    // one row however many gifts it has. The LEFT JOIN with IFNULL keeps pledges without gifts, as
    // 0 cents. Fund names are trimmed on both sides, or a stray space would part a gift from its
    // pledge. Two pledges of one donor to the same fund would both count the same gifts;
    // writePledges() makes no such pair.
    const std::string sql =
        "WITH given AS (SELECT donor_id, trim(fund) AS fund, SUM(ROUND(amount * 100)) AS cents, COUNT(*) AS "
        "gifts "
        "FROM donations WHERE donation_date >= " +
        std::to_string(yearStart(year)) + " AND donation_date < " + std::to_string(yearStart(year + 1)) +
        " AND donor_id IN (SELECT donor_id FROM pledges WHERE fiscal_year = " + std::to_string(year) +
        ") GROUP BY 1, 2) SELECT p.id, d.first_name, d.last_name, p.amount, IFNULL(g.cents, 0) FROM pledges "
        "p "
        "JOIN donors d ON d.id = p.donor_id LEFT JOIN given g ON g.donor_id = p.donor_id AND g.fund = "
        "trim(p.fund) "
        "WHERE p.fiscal_year = " +
        std::to_string(year) + " ORDER BY d.last_name, d.first_name";
    RawStatement statement(raw, sql.c_str());
    std::int64_t given = 0;
    *rows = 0;
    while (statement.step()) {
        given += sqlite3_column_int64(statement.handle(), 4);
        ++*rows;
    }
    return given;
}

void pledgesPage(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{
        kPledgesPage, QStringLiteral("Pledges page, 5,000 pledges"), scale.label(), 1.5,
        QStringLiteral("the pledges joined to the year's gift sums in one raw query")};
    try {
        const int year = context.currentYear();
        const QString path = context.workingCopy(scale, QStringLiteral("pledges_page"));
        writePledges(path, year, kPledges);
        AppDatabase database(benchDatabaseOptions(path));
        database.open().waitForFinished();
        RawDatabase raw(path, RawDatabase::Mode::ReadOnly);
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            QList<PledgeProgress> pledges;
            PledgesView view;
            std::int64_t floorGiven = 0;
            int floorRows = 0;
            double floorSeconds = 0.0;
            auto runFloor = [&] {
                floorSeconds = timeSeconds([&] { floorGiven = rawPledgeSums(raw, year, &floorRows); });
            };
            if (iteration % 2)
                runFloor();
            // Both steps are timed together: the wait for the store's query and the building of
            // the page rows from its result.
            const double subject = timeSeconds([&] {
                pledges = PledgeStore(database).getPledgeProgress(year).result();
                view = PledgesPageModel::build(pledges, {}, {});
            });
            if (iteration++ % 2 == 0)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            std::int64_t given = 0;
            for (const PledgeProgress &pledge : pledges)
                given += pledge.givenCents;
            // Three things must agree: the number of pledges, the cents given, and the rows of the
            // page, so a pledge lost while building the view is noticed too.
            if (pledges.size() != floorRows || given != floorGiven || view.rows->size() != floorRows) {
                reportFailure(state, comparison,
                              QStringLiteral("the program's pledges differ from the raw query"));
                return;
            }
        }
        state.counters["pledges"] = double(kPledges);
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

// A member's detailed statement: a year of weekly gifts.
StatementRequest weeklyGiver(int year)
{
    StatementRequest request;
    request.donor.id = 7;
    request.donor.firstName = QStringLiteral("Ann");
    request.donor.lastName = QStringLiteral("Lee");
    request.year = year;
    request.detailed = true;
    // The 52 gifts run from 4 January to the last week of December, all within the year. Amounts
    // cycle from 25 to 29 and come to 1,401 in total. Every third week, starting with the first,
    // goes to the Building Fund: 18 gifts, against 34 for General.
    for (int week = 0; week < 52; ++week) {
        DonationWithDonor gift;
        gift.donor = request.donor;
        gift.donation.donorId = 7;
        gift.donation.amount = 25.0 + week % 5;
        gift.donation.fund = week % 3 ? QStringLiteral("General") : QStringLiteral("Building Fund");
        gift.donation.method = QStringLiteral("Check");
        gift.donation.donationDate = QDateTime(QDate(year, 1, 4).addDays(7 * week), QTime(10, 0));
        request.donations << gift;
    }
    return request;
}

void statementWithPledges(benchmark::State &state, const BenchContext &context, const ChurchScale &scale)
{
    const ComparisonSpec comparison{kStatementPledges, QStringLiteral("Statement with pledges"),
                                    scale.label(), 1.2,
                                    QStringLiteral("the same statement without its Pledges box")};
    try {
        const int year = context.currentYear();
        const StatementRequest request = weeklyGiver(year);
        // The second set is a copy of the first and differs in its pledges alone, so the gap
        // between the two times is the cost of the box.
        const StatementResources without = StatementResources::load({});
        StatementResources with = without;
        for (const char *fund : {"General", "Building Fund", "Missions Fund"}) {
            PledgeProgress pledge;
            pledge.pledge.donorId = 7;
            pledge.pledge.fund = QString::fromLatin1(fund);
            pledge.pledge.fiscalYear = year;
            pledge.pledgedCents = 150000;
            pledge.givenCents = 90000;
            pledge.giftCount = 30;
            // The key is the donor id, which has to match the one weeklyGiver() sets. The figures
            // are fixed and not summed from the gifts: 1,500.00 pledged and 900.00 given, for each
            // of three funds.
            with.pledges[7].append(pledge);
        }
        PairedSamples samples;
        int iteration = 0;
        for (auto _ : state) {
            QByteArray withBox, withoutBox;
            double floorSeconds = 0.0;
            auto runFloor = [&] {
                floorSeconds = timeSeconds(
                    [&] { withoutBox = StatementPdfService::document(request, without).toPdf(); });
            };
            if (iteration % 2)
                runFloor();
            const double subject =
                timeSeconds([&] { withBox = StatementPdfService::document(request, with).toPdf(); });
            if (iteration++ % 2 == 0)
                runFloor();
            state.SetIterationTime(subject);
            samples.add(subject, floorSeconds);
            // The added box has to make the PDF larger. An equal or smaller file means the pledges
            // never reached the page, and the comparison would be between two equal statements.
            if (withBox.size() <= withoutBox.size()) {
                reportFailure(state, comparison, QStringLiteral("the statement carries no Pledges box"));
                return;
            }
        }
        reportComparison(state, comparison, samples);
    } catch (const std::exception &e) {
        reportFailure(state, comparison, QString::fromUtf8(e.what()));
    }
}

void registerBudgets(const BenchContext &context, const ChurchScale &scale)
{
    // The passes over the large database are fewer to keep the run short. The statement below has
    // a fixed 40, because its work is the same at either scale; it takes just the label from it.
    const bool large = scale.name == QStringLiteral("L");
    benchmark::RegisterBenchmark(
        benchmarkName(kBudgetActual, "budget vs actual, a year", scale.label()).c_str(), budgetActual,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 15 : 60);
    benchmark::RegisterBenchmark(
        benchmarkName(kPledgesPage, "pledges page, 5,000 pledges", scale.label()).c_str(), pledgesPage,
        context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(large ? 15 : 60);
    benchmark::RegisterBenchmark(
        benchmarkName(kStatementPledges, "statement with pledges", scale.label()).c_str(),
        statementWithPledges, context, scale)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40);
}

} // namespace

QF_BENCH_REGISTRAR(registerBudgets)

} // namespace qf::bench
