/*
 * Checks budget, pledge and fund balance figures against ledgers small enough to add up by hand.
 * The fixture writes gifts and expenses with plain SQL, while budgets, pledges and opening
 * balances go through their stores. Times are local to Chicago, so year and month bounds differ
 * from UTC. Where a store call is given an activity entry, the row count of activity_logs must
 * grow when the change is made and stay put when it is refused.
 */
#include "data/database/database_test_support.h"
#include "data/stores/balance_store.h"
#include "data/stores/budget_store.h"
#include "data/stores/dashboard_store.h"
#include "data/stores/opening_balance_store.h"
#include "data/stores/pledge_store.h"
#include "support/scoped_time_zone.h"

#include <QDate>
#include <QDateTime>

using namespace qf;
using namespace qf::test;

namespace {

// Reads the parts as local time, so the seconds depend on the zone the fixture sets. Noon as the
// default keeps gifts away from the day's edges.
qint64 at(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute)).toSecsSinceEpoch();
}

// A store call given this entry leaves a row in activity_logs when it succeeds; one without it
// leaves none.
ActivityLogsCompanion entry(const char *action)
{
    ActivityLogsCompanion activity;
    activity.module = QStringLiteral("Budget");
    activity.action = QString::fromLatin1(action);
    return activity;
}

// Two categories, two funds, two donors; gifts and expenses around 2026 in
// Chicago, with a sub-cent amount, a refund, a gift without a category and
// moments on both sides of each year's local bounds.
class BudgetFiguresTest : public DatabaseTest
{
protected:
    // The base SetUp() comes first because the inserts need its database. Ids are explicit, as
    // later rows refer to them by number.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        run("INSERT INTO categories (id, name, created_at) VALUES (1, 'Tithes', 0), (2, 'Missions', 0)");
        run("INSERT INTO funds (id, name, created_at) VALUES (1, 'General', 0), (2, 'Building', 0)");
        run("INSERT INTO donors (id, first_name, last_name, created_at) VALUES (1, 'Ada', 'Lovelace', 0), "
            "(2, 'Ben', 'Adams', 0)");
    }
    void run(const QString &sql, const QVariantList &arguments = {})
    {
        await(db().customStatement(sql, arguments));
    }
    // Bypasses the donation store, so a fund such as " Building " is stored untrimmed and the
    // figures must cope with it. A missing category is bound as SQL NULL.
    void gift(RowId donor, std::optional<int> category, const QString &fund, double amount, qint64 when)
    {
        run(QStringLiteral("INSERT INTO donations (donor_id, category_id, amount, fund, donation_date, "
                           "created_at) VALUES (?, ?, ?, ?, ?, 0)"),
            {donor, category ? QVariant(*category) : QVariant(), amount, fund, when});
    }
    void expense(RowId fund, const QString &category, double amount, qint64 when)
    {
        run(QStringLiteral(
                "INSERT INTO expenses (fund_id, category, payee, amount, expense_date, created_at) "
                "VALUES (?, ?, 'Payee', ?, ?, 0)"),
            {fund, category, amount, when});
    }
    qint64 activityCount()
    {
        return await(db().customSelect(QStringLiteral("SELECT COUNT(*) FROM activity_logs")))[0][0]
            .toLongLong();
    }
    // 0.125 is exact in binary and tests rounding per gift: 13 + 13 = 26 cents, where rounding the
    // sum would give 25. The 999 and 888 gifts lie a minute before 2026 and at the first moment of
    // 2027, so a wrong bound shows at once.
    void buildLedger()
    {
        gift(1, 1, "General", 0.125, at(2026, 1, 15));
        gift(2, 1, "General", 0.125, at(2026, 1, 15));
        gift(1, 1, "General", 100.0, at(2026, 1, 31, 23, 30)); // already 1 February in UTC
        gift(1, 1, "General", 40.0, at(2026, 2, 1, 0, 0));
        gift(2, 1, "Building", 60.0, at(2026, 2, 10));
        gift(2, 1, " Building ", 10.0, at(2026, 3, 3));
        gift(1, 1, "General", -20.0, at(2026, 3, 5)); // a refund
        gift(1, 2, "General", 25.0, at(2026, 3, 1));
        gift(1, std::nullopt, "", 5.0, at(2026, 2, 2));
        gift(1, 1, "General", 999.0, at(2025, 12, 31, 23, 59));
        gift(1, 1, "General", 888.0, at(2027, 1, 1, 0, 0));
        expense(1, "Utilities", 80.125, at(2026, 1, 5));
        expense(2, "Utilities", 90.0, at(2026, 2, 7));
        expense(2, "Repairs", 300.0, at(2026, 3, 2));
    }
    void buildBudget()
    {
        BudgetStore store(db());
        BudgetLine tithes;
        tithes.fiscalYear = 2026;
        tithes.category = "Tithes";
        tithes.annualAmount = 1200.0;
        await(store.saveBudgetLine(tithes));
        // The copied 1200.00 does not survive: a monthly line is saved with the sum of its months,
        // 100.00. No amount is given past February, so March has a budget of 0.
        BudgetLine building = tithes;
        building.fund = "Building";
        building.monthly = true;
        building.months = {50.0, 50.0};
        await(store.saveBudgetLine(building));
        BudgetLine utilities;
        utilities.fiscalYear = 2026;
        utilities.kind = BudgetKind::Expense;
        utilities.category = "Utilities";
        utilities.annualAmount = 1000.0;
        await(store.saveBudgetLine(utilities));
    }

    // As a member it is built before SetUp() and destroyed after TearDown(), so the zone holds for
    // the whole test.
    ScopedTimeZone m_zone{"America/Chicago"};
};

// Filled in by position, in whole cents: swapping two of the four amounts would still compile.
struct Row {
    QString category;
    QString fund;
    bool budgeted;
    qint64 monthBudget, monthActual, ytdBudget, ytdActual;
};

// A size mismatch returns from this helper only, not from the calling test, and keeps the loop
// from indexing past a shorter list. Rows are compared by position, so the report's order is
// checked too.
void expectRows(const QList<BudgetReportRow> &rows, const QList<Row> &expected)
{
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].category.toStdString() + " " + expected[i].fund.toStdString());
        EXPECT_EQ(rows[i].category, expected[i].category);
        EXPECT_EQ(rows[i].fund, expected[i].fund);
        EXPECT_EQ(rows[i].budgeted, expected[i].budgeted);
        EXPECT_EQ(rows[i].month.budget, expected[i].monthBudget);
        EXPECT_EQ(rows[i].month.actual, expected[i].monthActual);
        EXPECT_EQ(rows[i].yearToDate.budget, expected[i].ytdBudget);
        EXPECT_EQ(rows[i].yearToDate.actual, expected[i].ytdActual);
    }
}

} // namespace

TEST(BudgetSpreadTest, TwelveMonthsAlwaysAddUpToTheYear)
{
    for (const qint64 cents : {qint64(100000), qint64(11), qint64(-100000), qint64(0), qint64(1200)}) {
        const MonthCents months = spreadEvenly(cents);
        qint64 sum = 0;
        for (const qint64 month : months)
            sum += month;
        EXPECT_EQ(sum, cents);
        EXPECT_LE(std::abs(months[0] - months[11]), 1);
    }
    // 100000 / 12 is 8333 with 4 cents over, which go one each to the first four months: 4 x 8334
    // + 8 x 8333 = 100000. Index 3 is April.
    EXPECT_EQ(spreadEvenly(100000)[3], 8334);
    EXPECT_EQ(spreadEvenly(100000)[4], 8333);
}

TEST_F(BudgetFiguresTest, MarchAndYearToDateAgainstAHandComputedLedger)
{
    buildLedger();
    buildBudget();
    const BudgetReport report = budgetReport(await(BudgetStore(db()).getBudgetActual(2026)), 3);
    // Tithes: 0.13 + 0.13 + 100 in January (the 31st at 23:30 is still
    // January here), 40 in February, the -20 refund in March; the Building
    // fund's own line takes its 60 and 10 (" Building " counts toward it).
    expectRows(report.income, {{"Tithes", "", true, 10000, -2000, 30000, 12026},
                               {"Tithes", "Building", true, 0, 1000, 10000, 7000},
                               {"Missions", "", false, 0, 2500, 0, 2500},
                               {"Uncategorized", "", false, 0, 0, 0, 500}});
    // Utilities: 1,000.00 spread as 83.34 for January to April, 83.33 after;
    // 80.125 is 80.13 by the whole-cents rule; Building has no Utilities line
    // of its own, so its 90 counts on the line for every fund.
    expectRows(report.expenses,
               {{"Utilities", "", true, 8334, 0, 25002, 17013}, {"Repairs", "", false, 0, 30000, 0, 30000}});
    // March income adds up the rows: 10000 + 0 budgeted, -2000 + 1000 + 2500 received. Rows
    // without a budget still count in the actual amount.
    EXPECT_EQ(report.incomeMonth.budget, 10000);
    EXPECT_EQ(report.incomeMonth.actual, 1500);
    EXPECT_EQ(report.incomeYearToDate.budget, 40000);
    EXPECT_EQ(report.incomeYearToDate.actual, 22026);
    EXPECT_EQ(report.expenseYearToDate.budget, 25002);
    EXPECT_EQ(report.expenseYearToDate.actual, 47013);
    // Net is income less expenses: 10000 - 8334 and 1500 - 30000 for March, 40000 - 25002 and
    // 22026 - 47013 for the year to date.
    EXPECT_EQ(report.netMonth().budget, 1666);
    EXPECT_EQ(report.netMonth().actual, -28500);
    EXPECT_EQ(report.netYearToDate().budget, 14998);
    EXPECT_EQ(report.netYearToDate().actual, -24987);
    EXPECT_EQ(report.income[0].yearToDate.difference(), 12026 - 30000);
    // 12026 / 30000 is 40.0867 %. Missions has a budget of 0, so its percentage is empty, not
    // zero.
    EXPECT_NEAR(*report.income[0].yearToDate.percent(), 40.0867, 1e-3);
    EXPECT_FALSE(report.income[2].yearToDate.percent().has_value());

    const BudgetReport january = budgetReport(await(BudgetStore(db()).getBudgetActual(2026)), 1);
    EXPECT_EQ(january.income[0].month.actual, 10026);
    EXPECT_EQ(january.income[0].month.budget, 10000);
    EXPECT_EQ(january.income[1].month.budget, 5000);
}

TEST_F(BudgetFiguresTest, LinesAreKeptOnePerCategoryAndFundAndCopiedWithARaise)
{
    buildBudget();
    BudgetStore store(db());
    // Names are trimmed before the duplicate check, and the fund is part of the key: an empty fund
    // and Building are separate lines for one category.
    BudgetLine again;
    again.fiscalYear = 2026;
    again.category = " Tithes ";
    again.annualAmount = 5.0;
    EXPECT_EQ(failureOf(store.saveBudgetLine(again, entry("Add Budget Line"))),
              "The 2026 budget already has a line for Tithes.");
    again.fund = "Building";
    EXPECT_EQ(failureOf(store.saveBudgetLine(again)),
              "The 2026 budget already has a line for Tithes in the Building fund.");
    // The first refused save had an entry too, so a failed save records nothing.
    EXPECT_EQ(activityCount(), 0);

    QList<BudgetLine> lines = await(store.getBudgetLines(2026));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_DOUBLE_EQ(lines[1].annualAmount, 100.0); // the months' sum
    // The id from the read makes this an update, so the line is not refused as a duplicate of
    // itself.
    BudgetLine changed = lines[0];
    changed.annualAmount = 1300.0;
    EXPECT_EQ(await(store.saveBudgetLine(changed, entry("Edit Budget Line"))), changed.id);
    EXPECT_EQ(activityCount(), 1);

    // 2027 already has Utilities: only the two Tithes lines are copied, raised 10 %.
    BudgetLine utilities2027 = lines[2];
    // An id of 0 adds a new line; the old id would aim the save at the 2026 line.
    utilities2027.id = 0;
    utilities2027.fiscalYear = 2027;
    utilities2027.annualAmount = 1.0;
    await(store.saveBudgetLine(utilities2027));
    EXPECT_EQ(await(store.copyBudget(2026, 2027, 10.0, entry("Copy Budget"))), 2);
    EXPECT_EQ(activityCount(), 2);
    const QList<BudgetLine> copied = await(store.getBudgetLines(2027));
    ASSERT_EQ(copied.size(), 3);
    // 1300.00 x 1.10 = 1430.00. A monthly line is raised month by month, 50.00 to 55.00, and its
    // annual amount follows. Utilities keeps its 1.00, as a line the target year already has is
    // not overwritten.
    EXPECT_DOUBLE_EQ(copied[0].annualAmount, 1430.0);
    EXPECT_DOUBLE_EQ(copied[1].months[0], 55.0);
    EXPECT_DOUBLE_EQ(copied[1].annualAmount, 110.0);
    EXPECT_DOUBLE_EQ(copied[2].annualAmount, 1.0);
    // Copying again finds nothing new and records nothing.
    EXPECT_EQ(await(store.copyBudget(2026, 2027, 10.0, entry("Copy Budget"))), 0);
    EXPECT_EQ(activityCount(), 2);

    EXPECT_EQ(await(store.deleteBudgetLine(copied[0].id, entry("Delete Budget Line"))), 1);
    EXPECT_EQ(await(store.getBudgetLines(2027)).size(), 2);
    EXPECT_EQ(activityCount(), 3);
}

TEST_F(BudgetFiguresTest, PledgeProgressCountsOnlyTheYearsGiftsToItsFund)
{
    // Of donor 1's gifts to General, the year's bounds drop those of 2025 and 2027. The leading
    // space in " Building" must not keep donor 2's gift from counting.
    gift(1, 1, "General", 100.0, at(2025, 12, 31, 23, 59));
    gift(1, 1, "General", 200.0, at(2026, 1, 1, 0, 0));
    gift(1, 1, "General", -50.0, at(2026, 6, 1));
    gift(1, 1, "General", 0.125, at(2026, 7, 1));
    gift(1, 1, "Building", 70.0, at(2026, 7, 1)); // another fund
    gift(1, 1, "General", 300.0, at(2027, 1, 1, 0, 0));
    gift(2, 1, " Building", 150.0, at(2026, 4, 1));

    PledgeStore store(db());
    const auto pledge = [](RowId donor, const QString &fund, double amount) {
        Pledge p;
        p.donorId = donor;
        p.fund = fund;
        p.fiscalYear = 2026;
        p.amount = amount;
        p.frequency = "Monthly";
        return p;
    };
    await(store.savePledge(pledge(1, "General", 500.0), entry("Add Pledge")));
    await(store.savePledge(pledge(2, "Building", 100.0)));
    await(store.savePledge(pledge(2, "Missions", 40.0)));
    EXPECT_EQ(activityCount(), 1);
    // The fund is trimmed before the duplicate check. Further down, 0.004 is above zero as a
    // double but rounds to 0 cents, so it is refused.
    EXPECT_EQ(failureOf(store.savePledge(pledge(1, " General ", 10.0), entry("Add Pledge"))),
              "This donor already has a pledge to the General fund for 2026.");
    EXPECT_EQ(failureOf(store.savePledge(pledge(1, "Building", 0.004))), "Enter a pledge amount above zero.");
    EXPECT_EQ(failureOf(store.savePledge(pledge(9, "Building", 10.0))),
              "The donor of this pledge no longer exists.");
    EXPECT_EQ(activityCount(), 1);

    const QList<PledgeProgress> list = await(store.getPledgeProgress(2026));
    ASSERT_EQ(list.size(), 3); // Adams before Lovelace
    EXPECT_EQ(list[0].donorName, "Ben Adams");
    EXPECT_EQ(list[0].pledge.fund, "Building");
    // 150.00 given against 100.00 pledged: the remainder stops at 0 and the fraction at 1.0, not
    // at -5000 and 1.5.
    EXPECT_EQ(list[0].givenCents, 15000);
    EXPECT_EQ(list[0].remainingCents(), 0);
    EXPECT_EQ(list[0].status(), PledgeStatus::Met);
    EXPECT_DOUBLE_EQ(list[0].fraction(), 1.0);
    EXPECT_EQ(list[1].pledge.fund, "Missions");
    EXPECT_EQ(list[1].status(), PledgeStatus::NoGiftsYet);
    EXPECT_EQ(list[1].remainingCents(), 4000);
    EXPECT_EQ(list[2].donorName, "Ada Lovelace");
    EXPECT_EQ(list[2].givenCents, 15013); // 200 - 50 + 0.13
    EXPECT_EQ(list[2].remainingCents(), 34987);
    EXPECT_EQ(list[2].status(), PledgeStatus::Behind);
    EXPECT_EQ(list[2].pledge.frequency, "Monthly");

    EXPECT_EQ(await(store.getDonorPledgeProgress(1, 2026)).size(), 1);
    EXPECT_TRUE(await(store.getPledgeProgress(2027)).isEmpty());

    // 150.13 equals the 15013 cents given, so Met starts at equality. Keeping the id makes the
    // save an update.
    Pledge edited = list[2].pledge;
    edited.amount = 150.13;
    await(store.savePledge(edited, entry("Edit Pledge")));
    EXPECT_EQ(await(store.getDonorPledgeProgress(1, 2026))[0].status(), PledgeStatus::Met);
    EXPECT_EQ(await(store.deletePledge(edited.id, entry("Delete Pledge"))), 1);
    EXPECT_EQ(activityCount(), 3);
    EXPECT_TRUE(await(store.getDonorPledgeProgress(1, 2026)).isEmpty());
}

TEST_F(BudgetFiguresTest, OpeningBalanceStartsTheFundOnItsDay)
{
    buildLedger();
    OpeningBalanceStore store(db());
    await(store.setOpeningBalance({2, 48000.0, QDate(2026, 3, 1)}, entry("Set Opening Balance")));
    EXPECT_EQ(activityCount(), 1);
    EXPECT_EQ(failureOf(store.setOpeningBalance({9, 1.0, QDate(2026, 3, 1)})), "The fund no longer exists.");

    struct Case {
        QDate first, last;
        qint64 opening, income, expenses, closing;
    };
    // Building: 60 on 10 February (before the opening day, so in the 48,000
    // already), 10 on 3 March, 300 of repairs on 2 March.
    const QList<Case> cases = {
        {{2026, 1, 1}, {2026, 2, 28}, 0, 6000, 9000, -3000}, // before the day: the history as entered
        {{2026, 3, 1}, {2026, 3, 31}, 4800000, 1000, 30000, 4771000},
        {{2026, 2, 1}, {2026, 3, 31}, 4800000, 1000, 30000, 4771000}, // the day inside the period
        {{2026, 4, 1}, {2026, 4, 30}, 4771000, 0, 0, 4771000},
    };
    // Once a period reaches the opening day, flows count from that day on. In the third case
    // February's 60 and 90 are therefore left out; adding them to the 48,000 would count them
    // twice. April opens with March's closing: 4800000 + 1000 - 30000 = 4771000.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first.toString(Qt::ISODate).toStdString());
        const QList<FundPeriodBalance> rows = await(store.getFundBalancesForPeriod(c.first, c.last));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].fund.name, "Building");
        EXPECT_EQ(rows[0].opening, c.opening);
        EXPECT_EQ(rows[0].income, c.income);
        EXPECT_EQ(rows[0].expenses, c.expenses);
        EXPECT_EQ(rows[0].closing(), c.closing);
    }
    // General has no opening balance: the 999 of 2025 opens 2026.
    const QList<FundPeriodBalance> year = await(store.getFundBalancesForPeriod({2026, 1, 1}, {2026, 12, 31}));
    EXPECT_EQ(year[1].opening, 99900);
    // The two half-cent gifts at 13 each, then 100, 40, the refund, 25 for Missions and the 5
    // without a fund name, which counts as General. The 888 of 2027 is left out.
    EXPECT_EQ(year[1].income, 2 * 13 + 10000 + 4000 - 2000 + 2500 + 500);
    EXPECT_EQ(year[1].expenses, 8013);

    // A second set replaces the first, so the fund still has one opening balance and clearing it
    // removes one row.
    await(store.setOpeningBalance({2, 50000.0, QDate(2026, 1, 1)}, entry("Set Opening Balance")));
    EXPECT_EQ(await(store.getOpeningBalances()).value(2).amount, 50000.0);
    EXPECT_EQ(await(store.clearOpeningBalance(2, entry("Clear Opening Balance"))), 1);
    EXPECT_TRUE(await(store.getOpeningBalances()).isEmpty());
    EXPECT_EQ(activityCount(), 3);
}

TEST_F(BudgetFiguresTest, AllYearsFundBalanceStartsFromTheOpeningBalance)
{
    buildLedger();
    BalanceStore balances(db());
    const auto building = [&] {
        for (const FundBalance &balance : await(balances.getFundBalances()))
            if (balance.fund.name == QLatin1String("Building"))
                return balance;
        return FundBalance();
    };
    // 60 + 10 given, 90 + 300 spent.
    EXPECT_DOUBLE_EQ(building().balance, -320.0);
    await(OpeningBalanceStore(db()).setOpeningBalance({2, 48000.0, QDate(2026, 3, 1)}));
    // What came before 1 March (the 60 and the 90) is in the 48,000 already.
    EXPECT_DOUBLE_EQ(building().balance, 47710.0);
    EXPECT_DOUBLE_EQ(building().totalDonations, 70.0);
    // A year's own figures are the year's flows, opening or not.
    for (const FundBalance &balance : await(balances.getFundBalances(2026))) {
        if (balance.fund.name == QLatin1String("Building")) {
            EXPECT_DOUBLE_EQ(balance.balance, -320.0);
        }
    }
}

// The live figures sum the gifts held on the database thread, not SQL: the
// opening balance must reach them as it reaches a one-off read.
TEST_F(BudgetFiguresTest, LiveFundBalancesAndTheDashboardStartFromTheOpeningBalance)
{
    buildLedger();
    // Both live queries are tied to this object, so it must outlive their last use. The stores are
    // temporaries, and the queries go on without them.
    QObject owner;
    auto *live = BalanceStore(db()).watchFundBalances(&owner);
    auto *dashboard = DashboardStore(db()).watchFigures(&owner, 2026);
    ASSERT_TRUE(waitForDeliveries(live, 1));
    ASSERT_TRUE(waitForDeliveries(dashboard, 1));
    // 0.0 for a missing fund matches neither expected balance, so an absent Building fails the
    // test.
    const auto buildingIn = [](const QList<FundBalance> &balances) {
        for (const FundBalance &balance : balances)
            if (balance.fund.name == QLatin1String("Building"))
                return balance.balance;
        return 0.0;
    };
    EXPECT_DOUBLE_EQ(buildingIn(live->value().value()), -320.0);
    EXPECT_DOUBLE_EQ(buildingIn(dashboard->value().value().fundBalances), -320.0);

    // Counted before the write, as waiting for a fixed number could be met by an earlier delivery
    // and read the old -320.
    const int liveBefore = live->deliveryCount();
    const int dashboardBefore = dashboard->deliveryCount();
    await(OpeningBalanceStore(db()).setOpeningBalance({2, 48000.0, QDate(2026, 3, 1)}));
    ASSERT_TRUE(waitForDeliveries(live, liveBefore + 1));
    ASSERT_TRUE(waitForDeliveries(dashboard, dashboardBefore + 1));
    EXPECT_DOUBLE_EQ(buildingIn(live->value().value()), 47710.0);
    EXPECT_DOUBLE_EQ(buildingIn(dashboard->value().value().fundBalances), 47710.0);
}
