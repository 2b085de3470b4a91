/*
 * Checks the donations page model on rows built in memory, with no database and no widgets shown.
 * A test constructs the model with a year and a date for today, delivers rows, changes filters and
 * reads the outcome from view(), which carries the current page of rows, the count, the totals,
 * the texts and the filter options. Passing the date in keeps the period tests independent of the
 * day they run on. The last test carries the rows on into the table model, to check the badge
 * tones its cells report.
 */
#include "ui/pages/donations/donations_page_model.h"

#include "base/domain/cents.h"
#include "donation_rows.h"
#include "ui/kit/badge.h"
#include "ui/pages/donations/donations_table_model.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

// Returns gifts of 10.00 with ids from 1, going back a day at a time from 31 December. The offset
// wraps after 360 days to stay inside the year, so id 361 falls on 31 December again.
QList<DonationWithDonor> daily(int count, int year)
{
    QList<DonationWithDonor> rows;
    for (int i = 0; i < count; ++i)
        rows.append(gift(i + 1, QDate(year, 12, 31).addDays(-i % 360), 10.0));
    return rows;
}

TEST(DonationsPageModel, PagesOf50AndNarrowingReturnsToPageOne)
{
    DonationsPageModel model(2025, QDate(2025, 6, 1));
    QList<DonationWithDonor> rows = daily(101, 2025);
    // Marks the 40 newest rows. The same 40 are first delivered alone and later picked out by the
    // method filter.
    for (int i = 0; i < 40; ++i)
        rows[i].donation.method = QStringLiteral("Check");
    model.setDonations(rows);
    // At 50 a page, 101 rows make pages of 50, 50 and 1, so page three holds just id 101.
    EXPECT_EQ(model.view().pageCount, 3);
    model.setPage(3);
    EXPECT_EQ(model.view().rows->size(), 1);
    EXPECT_EQ(model.view().rows->first().id, 101);

    // A delivery that narrows the list clamps the held page.
    model.setDonations(rows.mid(0, 40));
    EXPECT_EQ(model.filters().page, 1);
    EXPECT_EQ(model.view().rows->size(), 40);

    // The full list comes back first so that page three exists again; the return to page one then
    // comes from the filter alone.
    model.setDonations(rows);
    model.setPage(3);
    model.setMethodFilter(QStringLiteral("Check"));
    EXPECT_EQ(model.filters().page, 1);
    EXPECT_EQ(model.view().count, 40);
    EXPECT_EQ(model.view().recordsText, QStringLiteral("40 records"));
}

// One period with the day taken as today, the selected year, and the inclusive range of days
// expected to match.
struct PeriodCase {
    const char *period;
    QDate today;
    int year;
    QDate first; // the days that must match, and the days just outside must not
    QDate last;
};

// With one gift on each day of the year, the count gives the width of the period and the first row
// gives its last day. For This Week on 15 June 2025, the days from 9 to 15 June match: 7 rows,
// headed by 6/15/2025.
TEST(DonationsPageModel, PeriodsAnchorTodayInTheSelectedYear)
{
    const PeriodCase cases[] = {
        // An earlier fiscal year: today's month and day placed in it.
        {"Today", QDate(2025, 5, 15), 2024, QDate(2024, 5, 15), QDate(2024, 5, 15)},
        {"Year to Date", QDate(2025, 5, 15), 2024, QDate(2024, 1, 1), QDate(2024, 5, 15)},
        // A Sunday anchor belongs to the week that began the Monday before.
        {"This Week", QDate(2025, 6, 15), 2025, QDate(2025, 6, 9), QDate(2025, 6, 15)},
        // 29 February in a year without it becomes the 28th.
        {"Today", QDate(2024, 2, 29), 2023, QDate(2023, 2, 28), QDate(2023, 2, 28)},
        {"This Month", QDate(2024, 2, 29), 2024, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"This Quarter", QDate(2025, 8, 2), 2025, QDate(2025, 7, 1), QDate(2025, 9, 30)},
    };
    for (const PeriodCase &c : cases) {
        SCOPED_TRACE(std::string(c.period) + " " + c.today.toString(Qt::ISODate).toStdString());
        QList<DonationWithDonor> rows;
        RowId id = 1;
        // Stepping back from 1 January changes the year and ends the loop, so leap years get their
        // 366 rows without a special case.
        for (QDate day = QDate(c.year, 12, 31); day.year() == c.year; day = day.addDays(-1)) // newest first
            rows.append(gift(id++, day, 1.0));
        DonationsPageModel model(c.year, c.today);
        model.setDonations(rows);
        model.setPeriod(QString::fromLatin1(c.period));
        // daysTo() counts steps, not days, hence the + 1: from 1 January to 15 May 2024 it gives
        // 135, for 136 gifts.
        EXPECT_EQ(model.view().count, c.first.daysTo(c.last) + 1);
        EXPECT_EQ(model.view().title, QStringLiteral("Donation History · ") + QString::fromLatin1(c.period));
        const QList<DonationRowDisplay> &shown = *model.view().rows;
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first().date,
                  QStringLiteral("%1/%2/%3").arg(c.last.month()).arg(c.last.day()).arg(c.year));
    }
}

// The model holds gifts of both years and offers funds of the selected year alone. Missions occurs
// only in 2025, so keeping it after the switch to 2024 would leave an empty list under a filter
// the user can no longer see among the options.
TEST(DonationsPageModel, HeldFiltersFallBackToAllWhenNotOffered)
{
    QList<DonationWithDonor> rows = {gift(1, QDate(2025, 2, 1), 5), gift(2, QDate(2024, 2, 1), 7)};
    rows[0].donation.fund = QStringLiteral("Missions");
    rows[1].donation.fund = QStringLiteral("Building");
    DonationsPageModel model(2025, QDate(2025, 6, 1));
    model.setDonations(rows);
    model.setFundFilter(QStringLiteral("Missions"));
    EXPECT_EQ(model.view().count, 1);
    model.setYear(2024, QDate(2025, 6, 1));
    EXPECT_EQ(model.filters().fund, QStringLiteral("All"));
    EXPECT_EQ(model.view().fundOptions, QStringList{QStringLiteral("Building")});
    EXPECT_EQ(model.view().count, 1);
}

// Filters work on a tidied name while the cells keep the stored text. Here a blank fund counts as
// General, "Check " as Check, and a missing or unknown category as Uncategorized. Case is kept, so
// "Check" and "check" are separate options.
TEST(DonationsPageModel, DerivedNamesFilterButCellsShowStoredText)
{
    QList<DonationWithDonor> rows = {gift(1, QDate(2025, 2, 1), 5), gift(2, QDate(2025, 2, 2), 7),
                                     gift(3, QDate(2025, 2, 3), 9)};
    rows[0].donation.fund = QStringLiteral("  ");
    rows[0].donation.method = QStringLiteral("Check ");
    rows[1].donation.categoryId = 77; // deleted category
    rows[2].donation.categoryId = 5;
    rows[2].donation.method = QStringLiteral("check");
    Category tithes;
    tithes.id = 5;
    tithes.name = QStringLiteral("Tithes");
    // An inactive category still names its gifts and is still offered as a filter.
    tithes.active = false;
    DonationsPageModel model(2025, QDate(2025, 6, 1));
    model.setCategories({tithes});
    model.setDonations(rows);
    const DonationsPageView &view = model.view();
    EXPECT_EQ(view.methodOptions, (QStringList{"Cash", "Check", "check"}));
    EXPECT_EQ(view.categoryOptions, (QStringList{"Tithes", "Uncategorized"}));
    EXPECT_EQ(view.fundOptions, QStringList{"General"});
    EXPECT_EQ(view.checkCount, 2); // "Check " and "check", as the method filter reads them

    model.setMethodFilter(QStringLiteral("Check")); // a stored "Check " matches
    ASSERT_EQ(model.view().count, 1);
    EXPECT_EQ(model.view().rows->first().fund, QStringLiteral("  "));
    EXPECT_EQ(model.view().rows->first().method, QStringLiteral("Check "));

    // Without this the Check filter would stay on and leave one uncategorized gift instead of two.
    model.clearFilters();
    model.setCategoryFilter(QStringLiteral("Uncategorized"));
    EXPECT_EQ(model.view().count, 2);
    for (const DonationRowDisplay &row : *model.view().rows)
        EXPECT_EQ(row.category, QString()); // shown as "—"
}

TEST(DonationsPageModel, SearchAndCardsFollowEveryFilter)
{
    const Donor specialDonor =
        donor(QStringLiteral("Special Donation"), QStringLiteral("Collective Offering"));
    QList<DonationWithDonor> rows = {gift(1, QDate(2025, 2, 1), 10.10, donor("Ann", "Lee", "E-12")),
                                     gift(2, QDate(2025, 2, 2), 20.20, specialDonor),
                                     gift(3, QDate(2025, 2, 3), 12.345, specialDonor)};
    rows[1].donation.isSpecialDonation = true;
    rows[1].donation.specialDonationName = QStringLiteral(" Youth Camp ");
    rows[2].donation.isSpecialDonation = true;
    DonationsPageModel model(2025, QDate(2025, 6, 1));
    model.setDonations(rows);
    // The amount 12.345 counts as 1235 cents, which makes 4265 in all, and its cell shows the
    // matching $12.35.
    EXPECT_EQ(model.view().totalCents, 1010 + 2020 + 1235);
    EXPECT_EQ(model.view().rows->at(2).amount, QStringLiteral("$12.35"));
    // Positions follow the order of delivery, oldest first here, so Ann's gift stays at 0.
    EXPECT_EQ(model.view().rows->at(0).name, QStringLiteral("Ann Lee"));
    EXPECT_EQ(model.view().rows->at(2).name, QStringLiteral("Special Donation"));
    EXPECT_EQ(model.view().rows->at(1).name, QStringLiteral("Youth Camp"));
    EXPECT_EQ(model.view().rows->at(1).secondary, QStringLiteral("Special Donation · Collective Offering"));

    // The search ignores case and outer spaces, and looks at donor names, envelope numbers and
    // special donation names. The search without a match stands last because the checks after the
    // loop read the empty view it leaves.
    const std::pair<const char *, qsizetype> searches[] = {
        {"  OFFERING ", 2}, {"e-12", 1}, {"youth camp", 1}, {"nobody", 0}};
    for (const auto &[text, count] : searches) {
        model.setSearch(QString::fromLatin1(text));
        EXPECT_EQ(model.view().count, count) << text;
    }
    EXPECT_TRUE(model.view().empty);
    EXPECT_EQ(model.view().totalCents, 0);
    // An empty list still has one page, so page one remains valid.
    EXPECT_EQ(model.view().pageCount, 1);
}

// The texts depend on the row alone. An ordinary gift is named by its donor, a special one by its
// quoted name without the donor.
TEST(DonationsPageModel, DeleteTexts)
{
    DonationWithDonor ordinary = gift(1, QDate(2025, 2, 1), 25, donor("Ann", "Lee"));
    EXPECT_EQ(DonationsPageModel::deleteQuestion(ordinary),
              QStringLiteral("This will permanently delete the donation of $25.00 from Ann Lee."));
    EXPECT_EQ(DonationsPageModel::deleteLogText(ordinary),
              QStringLiteral("Deleted donation $25.00 from Ann Lee"));
    // Copying the ordinary gift keeps amount and donor the same, so any change in the texts comes
    // from the special fields.
    DonationWithDonor special = ordinary;
    special.donation.isSpecialDonation = true;
    special.donation.specialDonationName = QStringLiteral("Camp");
    EXPECT_EQ(DonationsPageModel::deleteQuestion(special),
              QStringLiteral("This will permanently delete the special donation \"Camp\" of $25.00."));
    EXPECT_EQ(DonationsPageModel::deleteLogText(special),
              QStringLiteral("Deleted special donation \"Camp\" $25.00"));
}

// The methods come in mixed case because the tone is chosen without regard to case, while the cell
// text keeps its spelling. A method without a colour of its own, such as Zelle, falls back to
// grey.
TEST(DonationsPageModel, MethodBadgesTakeTheMethodsColours)
{
    const QStringList methods{"Cash", "check", "CARD", "Online", "Zelle"};
    QList<DonationWithDonor> rows;
    for (int i = 0; i < methods.size(); ++i) {
        rows.append(gift(i + 1, QDate(2025, 3, 1).addDays(-i), 10));
        rows.last().donation.method = methods[i];
    }
    DonationsPageModel model(2025, QDate(2025, 6, 1));
    model.setDonations(rows);
    DonationsTableModel table;
    table.setRows(model.view().rows);
    // Keyed by the cell text, so the comparison does not depend on row order.
    QHash<QString, BadgeTone> tones;
    for (int r = 0; r < table.rowCount(); ++r) {
        const QModelIndex cell = table.index(r, DonationsTableModel::MethodColumn);
        tones.insert(cell.data().toString(),
                     BadgeTone(cell.data(DisplayTableModelBase::PillToneRole).toInt()));
    }
    EXPECT_EQ(tones, (QHash<QString, BadgeTone>{{"Cash", BadgeTone::Green},
                                                {"check", BadgeTone::Blue},
                                                {"CARD", BadgeTone::Orange},
                                                {"Online", BadgeTone::Violet},
                                                {"Zelle", BadgeTone::Grey}}));
    // Violet, not the teal of the accent that reads like the green of cash.
    for (const QColor &colour :
         {Badge::foreground(BadgeTone::Violet), Badge::background(BadgeTone::Violet)}) {
        // QColor reports -1 as the hue of a pure grey, so a colour without any hue fails here too.
        EXPECT_GE(colour.hslHue(), 250) << colour.name().toStdString();
        EXPECT_LE(colour.hslHue(), 290) << colour.name().toStdString();
    }
}

} // namespace
} // namespace qf::test
