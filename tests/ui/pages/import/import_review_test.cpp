// The review of an import: columns taken from real export layouts, donors
// matched by their keys in order (two matches go to the user, never to a
// guess), the duplicate rules, totals rows reported, and the plan the store
// commits; a second import of the same file skips every row.

#include "data/database/database_test_support.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/pages/import/import_review.h"
#include "ui/pages/import/import_rows_table_model.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

// The name is read as Latin-1, one character per byte, so fixture names should stay plain ASCII.
// QF_TEST_SOURCE_DIR has to be a string literal, because the preprocessor joins it to the path
// beside it.
QString fixture(const char *name)
{
    return QStringLiteral(QF_TEST_SOURCE_DIR "/ui/pages/import/fixtures/") + QLatin1String(name);
}

// A null email or envelope leaves that field of the Donor as it was constructed, so a test can
// tell a donor without the key from one whose key does not match. Texts are read as UTF-8, which
// lets names carry accents.
Donor donor(RowId id, const char *first, const char *last, const char *email = nullptr,
            const char *envelope = nullptr)
{
    Donor d;
    d.id = id;
    d.firstName = QString::fromUtf8(first);
    d.lastName = QString::fromUtf8(last);
    if (email)
        d.email = QString::fromUtf8(email);
    if (envelope)
        d.envelopeNumber = QString::fromUtf8(envelope);
    return d;
}

// Several tests lean on these exact values. Donors 2 and 3 share envelope 7, so that number can
// never settle on one person, while Ada alone has an e-mail and envelope 12. It holds no stored
// gifts and no transaction ids, so a test about gift duplicates has to add them itself.
ImportReference churchReference()
{
    ImportReference reference;
    reference.donors = {donor(1, "Ada", "Lovelace", "ada@example.org", "12"),
                        donor(2, "Grace", "Brewster", nullptr, "7"),
                        donor(3, "Gracie", "Brewster", nullptr, "7")};
    Fund general;
    general.id = 1;
    general.name = QStringLiteral("General Fund");
    Fund building;
    building.id = 2;
    building.name = QStringLiteral("Building");
    reference.funds = {building, general};
    Category online;
    online.id = 5;
    online.name = QStringLiteral("Online Giving");
    reference.categories = {online};
    return reference;
}

// The statuses come out in the order of review.rows, so one comparison checks the number of rows,
// their order and their outcome together.
QList<ReviewStatus> statuses(const ImportReview &review)
{
    QList<ReviewStatus> list;
    for (const ReviewRow &row : review.rows)
        list << row.status;
    return list;
}

// Looks a row up by its number in the file, where the header is row 1 and the first record is row
// 2. The number is not an index plus a constant: the online fixture goes from row 4 to row 6. The
// result refers into the review, so the review must outlive it. A missing row throws, which fails
// the test instead of reading past the list.
const ReviewRow &rowNumbered(const ImportReview &review, int number)
{
    for (const ReviewRow &row : review.rows) {
        if (row.rowNumber == number)
            return row;
    }
    throw std::logic_error("no such row");
}

TEST(ImportReview, OnlineExportMapsItselfMatchesCreatesDonorsAndReportsTheTotalsRow)
{
    const CsvTable table = readCsvFile(fixture("online_giving_bom.csv"));
    const ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    // Column numbers count from 0. Every column of the file is claimed by one field here, and
    // FullName stays unmapped because first and last names have columns of their own.
    EXPECT_EQ(mapping.column(ImportField::TransactionId), 0);
    EXPECT_EQ(mapping.column(ImportField::Date), 1);
    EXPECT_EQ(mapping.column(ImportField::FirstName), 2);
    EXPECT_EQ(mapping.column(ImportField::LastName), 3);
    EXPECT_EQ(mapping.column(ImportField::Email), 4);
    EXPECT_EQ(mapping.column(ImportField::Amount), 5);
    EXPECT_EQ(mapping.column(ImportField::Fund), 6);
    EXPECT_EQ(mapping.column(ImportField::Method), 7);
    EXPECT_EQ(mapping.column(ImportField::Notes), 8);
    EXPECT_FALSE(mapping.has(ImportField::FullName));
    EXPECT_EQ(mapping.dateOrder, DateOrder::YearMonthDay);
    EXPECT_FALSE(mapping.dateOrderAmbiguous);
    EXPECT_EQ(mapping.decimalMark, DecimalMark::Point);

    const ImportReview review = buildImportReview(table, mapping, churchReference(), {});
    // The totals row keeps its place in the list with a status of its own, so the user sees it was
    // read and left out.
    EXPECT_EQ(statuses(review), (QList<ReviewStatus>{ReviewStatus::NewGift, ReviewStatus::NewGiftNewDonor,
                                                     ReviewStatus::NewGiftNewDonor, ReviewStatus::NewGift,
                                                     ReviewStatus::TotalsRow}));
    EXPECT_EQ(review.newGifts, 4);
    // The total covers the four gifts alone. It equals the 1390.50 the file's own totals row
    // states; had that row been taken as a gift, the sum would be 2781.00.
    EXPECT_DOUBLE_EQ(review.newGiftsTotal, 1390.50);
    // The totals row is what is counted here: a row that is reported but not imported adds to the
    // errors.
    EXPECT_EQ(review.errors, 1);
    EXPECT_EQ(rowNumbered(review, 7).problem, "A totals row ($1390.50), not a gift");

    // Ada by her e-mail; Grace and Zoë are nobody's e-mail or name here.
    EXPECT_EQ(rowNumbered(review, 2).donorId, std::optional<RowId>(1));
    EXPECT_EQ(rowNumbered(review, 2).donorText, QString::fromUtf8("Ada Lovelace · #12"));
    // Rows 3 and 4 bring one new donor each. This is an ASSERT because the next line indexes the
    // list, and a short list would be read out of bounds.
    ASSERT_EQ(review.newDonors.size(), 2);
    EXPECT_EQ(review.newDonors[0].email.value(), OptionalText(QStringLiteral("grace@example.org")));

    const ReviewRow &roof = rowNumbered(review, 3);
    EXPECT_DOUBLE_EQ(roof.amount, 1250.0);
    EXPECT_EQ(roof.fund, "Building");
    EXPECT_EQ(roof.method, "Online"); // ACH
    // The quoted field holds a line break and doubled quotes, and both survive as text. The record
    // after it is still row 4, so row numbers count records and not lines of the file.
    EXPECT_EQ(roof.notes, OptionalText(QStringLiteral("For the roof\nand the \"new\" gutters")));
    EXPECT_EQ(roof.externalId, OptionalText(QStringLiteral("ch_1002")));
    // The time of day is kept with the date, although the duplicate rule further down compares
    // days only.
    EXPECT_EQ(roof.date.toDateTime(), QDateTime(QDate(2025, 3, 2), QTime(10, 2)));
    EXPECT_EQ(roof.categoryId, std::optional<RowId>(5)); // the first active category
    EXPECT_EQ(rowNumbered(review, 4).fund, "Missions");
    // Missions is not among the reference funds, so the row keeps the file's name and the fund is
    // listed for creation. Building is known and so is not listed.
    EXPECT_EQ(review.newFunds, (QList<QString>{QStringLiteral("Missions")}));
    EXPECT_EQ(rowNumbered(review, 2).method, "Card"); // Visa

    // Each text that is not ours is listed once, with what it becomes.
    QStringList mapped;
    for (const ValueMapping &value : review.valueMappings)
        mapped << QStringLiteral("%1 -> %2 x%3").arg(value.fileText, value.target).arg(value.rows);
    EXPECT_EQ(mapped, (QStringList{"Visa -> Card x2", "ACH -> Online x1", "Missions -> Missions x1",
                                   "Mastercard -> Card x1"}));

    const ImportPlan plan = planFromReview(review);
    EXPECT_EQ(plan.gifts.size(), 4);
    EXPECT_EQ(plan.newFunds, review.newFunds);
    // A planned gift names its donor in one of two ways: the id of a stored donor, or an index
    // into the plan's new donors, who have no id yet. Gift 1 is row 3, so it points at new donor 0
    // and its donorId stays empty.
    EXPECT_EQ(plan.gifts[1].newDonorIndex, 0);
    EXPECT_FALSE(plan.gifts[1].donorId.has_value());
}

TEST(ImportReview, RowsAreFilteredByStatusAndSearchedAcrossTheirTexts)
{
    const CsvTable table = readCsvFile(fixture("online_giving_bom.csv"));
    const auto rows = reviewDisplays(std::make_shared<const ImportReview>(
        buildImportReview(table, guessMapping(ImportKind::Gifts, table), churchReference(), {})));
    // The filter returns positions in the display list, not row numbers. They are turned into row
    // numbers here so that the expectations below read like the file.
    const auto numbers = [&](ReviewFilter filter, const QString &search) {
        QList<int> shown;
        const auto indexes = filterReviewRows(*rows, filter, search);
        for (const qsizetype i : *indexes)
            shown << rows->at(i).rowNumber();
        return shown;
    };
    EXPECT_EQ(numbers(ReviewFilter::All, {}), (QList<int>{2, 3, 4, 6, 7}));
    // Gifts that bring a new donor (rows 3 and 4) count as imported just like those of a known
    // donor (rows 2 and 6).
    EXPECT_EQ(numbers(ReviewFilter::Imported, {}), (QList<int>{2, 3, 4, 6}));
    EXPECT_EQ(numbers(ReviewFilter::Errors, {}), (QList<int>{7}));
    EXPECT_EQ(numbers(ReviewFilter::Duplicates, {}), QList<int>{});
    // The search text is trimmed and its case ignored, so the padded capitals still find both of
    // Ada's rows.
    EXPECT_EQ(numbers(ReviewFilter::All, QStringLiteral("  LOVELACE ")), (QList<int>{2, 6}));
    EXPECT_EQ(numbers(ReviewFilter::All, QStringLiteral("CH_1003")), (QList<int>{4})); // the transaction id
    // An amount is found in its displayed form, with the dollar sign and two decimals.
    EXPECT_EQ(numbers(ReviewFilter::All, QStringLiteral("$1250.00")), (QList<int>{3}));
    // Filter and search must both hold. Ada's rows match the text but are no errors, so nothing is
    // left.
    EXPECT_EQ(numbers(ReviewFilter::Errors, QStringLiteral("lovelace")), QList<int>{});
}

TEST(ImportReview, ValueMappingsAreFollowed)
{
    const CsvTable table = readCsvFile(fixture("online_giving_bom.csv"));
    ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    // The key is the file's text in lower case: the file says "Missions" and the entry is
    // "missions". The target is the fund's name as it should appear on the gift.
    mapping.values[ImportField::Fund].insert(QStringLiteral("missions"), QStringLiteral("General Fund"));
    mapping.values[ImportField::Method].insert(QStringLiteral("visa"), QStringLiteral("Online"));
    const ImportReview review = buildImportReview(table, mapping, churchReference(), {});
    EXPECT_EQ(rowNumbered(review, 4).fund, "General Fund");
    // Missions now leads to a fund that exists, so nothing is left to create.
    EXPECT_TRUE(review.newFunds.isEmpty());
    // The user's entry wins over the built-in reading, which turns Visa into Card in the test
    // above.
    EXPECT_EQ(rowNumbered(review, 2).method, "Online");
}

TEST(ImportReview, SemicolonFileWithDecimalCommasAndDayFirstDates)
{
    const CsvTable table = readCsvFile(fixture("bank_semicolon_cp1252.csv"));
    // The columns are set by hand here, so only the sniffing of value formats is under test. It
    // fills in the decimal mark and the date order from the cells of the mapped columns, so the
    // columns must be set before it runs.
    ImportMapping mapping;
    mapping.columns = {{ImportField::Date, 0},
                       {ImportField::FullName, 1},
                       {ImportField::Email, 2},
                       {ImportField::Amount, 3},
                       {ImportField::Notes, 4}};
    sniffValueFormats(mapping, table);
    EXPECT_EQ(mapping.decimalMark, DecimalMark::Comma);
    // The file settles the order by itself: the second row falls on 16 March, and 16 cannot be a
    // month.
    EXPECT_EQ(mapping.dateOrder, DateOrder::DayMonthYear);
    // No column is mapped to the method, so each row takes this default.
    mapping.defaultMethod = QStringLiteral("Check");

    const ImportReview review = buildImportReview(table, mapping, churchReference(), {});
    ASSERT_EQ(review.rows.size(), 3);
    EXPECT_DOUBLE_EQ(review.rows[0].amount, 25.0);
    EXPECT_DOUBLE_EQ(review.rows[1].amount, 1234.56);
    EXPECT_DOUBLE_EQ(review.rows[2].amount, 10.5);
    EXPECT_EQ(review.rows[1].date.date, QDate(2025, 3, 16));
    EXPECT_EQ(review.rows[0].method, "Check");
    EXPECT_EQ(review.rows[0].fund, "Building"); // the first active fund by name
    // Renée twice in the file is one new donor.
    EXPECT_EQ(review.newDonors.size(), 2);
    // Both rows point at the same entry of newDonors, so the plan creates one person with two
    // gifts. The three rows therefore give two new donors.
    EXPECT_EQ(review.rows[0].newDonorIndex, review.rows[2].newDonorIndex);
    EXPECT_EQ(review.newDonors[0].firstName.value(), QString::fromUtf8("Renée"));

    // The same file read with a point: every amount with a comma is refused.
    mapping.decimalMark = DecimalMark::Point;
    const ImportReview wrong = buildImportReview(table, mapping, churchReference(), {});
    EXPECT_EQ(wrong.errors, 3);
    // With a point as the decimal mark, "25,00" could only be a badly grouped number. It is
    // refused with the column's own header in the message, not quietly read as 2500.
    EXPECT_EQ(wrong.rows[0].problem, QString::fromUtf8("Column “Betrag”: “25,00” is ambiguous"));
}

TEST(ImportReview, AnEnvelopeOfTwoDonorsGoesToTheUserAndAnUnknownDonorWaitsForAPick)
{
    const CsvTable table = readCsvFile(fixture("old_program_utf16.txt"));
    ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    EXPECT_EQ(mapping.column(ImportField::EnvelopeNumber), 0);
    EXPECT_EQ(mapping.column(ImportField::FullName), 1);
    EXPECT_EQ(mapping.column(ImportField::Date), 2);
    EXPECT_EQ(mapping.column(ImportField::CheckNumber), 5);
    EXPECT_TRUE(mapping.dateOrderAmbiguous); // 3/4 and 3/5 read both ways
    // With creation off, a donor nobody matches has to be picked by the user, which gives the
    // third row its NeedsDonor status.
    mapping.createDonors = false;

    const ImportReview review = buildImportReview(table, mapping, churchReference(), {});
    EXPECT_EQ(statuses(review), (QList<ReviewStatus>{ReviewStatus::NewGift, ReviewStatus::AmbiguousDonor,
                                                     ReviewStatus::NeedsDonor}));
    EXPECT_EQ(review.rows[0].donorId, std::optional<RowId>(1));
    EXPECT_EQ(review.rows[0].referenceNumber, OptionalText(QStringLiteral("1045")));
    // Envelope 7 belongs to donors 2 and 3. Both are kept as candidates for the user to choose
    // from, and donorId stays empty.
    EXPECT_EQ(review.rows[1].candidates, (QList<RowId>{2, 3}));
    EXPECT_FALSE(review.rows[1].donorId.has_value());
    EXPECT_EQ(review.rows[1].problem,
              QString::fromUtf8("2 donors match: Grace Brewster · #7; Gracie Brewster · #7"));
    // The count takes in the ambiguous row as well as the unmatched one. Neither reaches the plan,
    // which is left with the single settled gift.
    EXPECT_EQ(review.needsDonor, 2);
    EXPECT_EQ(planFromReview(review).gifts.size(), 1);

    ReviewChoices choices;
    // Each pick is a row number and then a donor id: row 3 goes to donor 3, and row 4 to donor 1.
    // In review.rows these are positions 1 and 2.
    choices.donorPicks = {{3, 3}, {4, 1}};
    const ImportReview picked = buildImportReview(table, mapping, churchReference(), choices);
    EXPECT_EQ(picked.rows[1].donorId, std::optional<RowId>(3));
    EXPECT_EQ(picked.rows[2].donorId, std::optional<RowId>(1));
    EXPECT_EQ(picked.newGifts, 3);
    EXPECT_EQ(picked.needsDonor, 0);

    // Allowed to create donors, the unknown envelope gets one; the
    // ambiguous row still does not.
    mapping.createDonors = true;
    // The choices are passed anew to each review and not remembered in the mapping, so with none
    // given the earlier picks no longer count.
    const ImportReview created = buildImportReview(table, mapping, churchReference(), {});
    EXPECT_EQ(created.rows[1].status, ReviewStatus::AmbiguousDonor);
    EXPECT_EQ(created.rows[2].status, ReviewStatus::NewGiftNewDonor);
    ASSERT_EQ(created.newDonors.size(), 1);
    // The single full-name column is split: "Known Nobody" becomes the first name Known and the
    // last name Nobody.
    EXPECT_EQ(created.newDonors[0].firstName.value(), "Known");
    EXPECT_EQ(created.newDonors[0].lastName.value(), "Nobody");
    EXPECT_EQ(created.newDonors[0].envelopeNumber.value(), OptionalText(QStringLiteral("99")));
}

TEST(ImportReview, DuplicateRules)
{
    // The records are rows 2 to 8. Rows 3, 4 and 5 each differ from the stored gift in exactly one
    // point, which shows that every part of the look-alike rule is needed.
    const QByteArray csv = "Envelope,Date,Amount,Method,Transaction\n"
                           "12,3/9/2025 08:00,50.00,Check,\n" // a stored gift's donor, day, amount, method
                           "12,3/9/2025,50.00,Cash,\n"        // another method
                           "12,3/10/2025,50.00,Check,\n"      // another day
                           "12,3/9/2025,50.01,Check,\n"       // another amount
                           "12,3/11/2025,20.00,Check,T-OLD\n" // imported before
                           "12,3/11/2025,20.00,Check,T-NEW\n"
                           "12,3/12/2025,20.00,Check,T-NEW\n"; // the same transaction twice in the file
    const CsvTable table = parseCsv(csv, QStringLiteral("dups.csv"));
    ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    mapping.columns.insert(ImportField::TransactionId, 4);
    ImportReference reference = churchReference();
    reference.externalIds = {QStringLiteral("T-OLD")};
    // The stored gift is number 77, from donor 1. Its method is given in lower case and still
    // matches the file's "Check". Row 2 carries the time 08:00 and matches too, because only the
    // day counts.
    reference.gifts = {{77, 1, QDate(2025, 3, 9), 50.0, QStringLiteral("check")}};

    const ImportReview review = buildImportReview(table, mapping, reference, {});
    EXPECT_EQ(statuses(review),
              (QList<ReviewStatus>{ReviewStatus::Duplicate, ReviewStatus::NewGift, ReviewStatus::NewGift,
                                   ReviewStatus::NewGift, ReviewStatus::Duplicate, ReviewStatus::NewGift,
                                   ReviewStatus::Duplicate}));
    EXPECT_EQ(review.rows[0].duplicateOf, std::optional<RowId>(77));
    EXPECT_EQ(review.rows[4].problem, QString::fromUtf8("Transaction “T-OLD” was imported before"));
    // The first row with a transaction id is the gift and later ones are skipped, so it is row 8
    // that points back to row 7.
    EXPECT_EQ(review.rows[6].problem, QString::fromUtf8("Transaction “T-NEW” is on row 7 too"));
    EXPECT_EQ(review.duplicatesSkipped, 3);

    // The user keeps the look-alike; a transaction imported before cannot be kept.
    ReviewChoices keep;
    // These are row numbers: 2 is the look-alike of gift 77, and 6 is the row with T-OLD.
    keep.keptDuplicates = {2, 6};
    const ImportReview kept = buildImportReview(table, mapping, reference, keep);
    EXPECT_EQ(kept.rows[0].status, ReviewStatus::DuplicateKept);
    EXPECT_EQ(kept.rows[4].status, ReviewStatus::Duplicate);
    // Four new gifts (rows 3, 4, 5 and 7) and the kept row 2 make five; a kept duplicate counts as
    // a new gift and enters the plan.
    EXPECT_EQ(kept.newGifts, 5);
    EXPECT_EQ(planFromReview(kept).gifts.size(), 5);
}

TEST(ImportReview, RowErrorsNameTheColumnAndTheReason)
{
    // Each of the first six records breaks one rule and is otherwise sound, so each message can be
    // tied to its cause. The last is sound but for its donor: it has an unknown e-mail and no name
    // from which to create anyone.
    const QByteArray csv = "Email,Gift Date,Gift Amount\n"
                           "ada@example.org,3/15/2025,12.345\n"
                           "ada@example.org,3/45/2025,10\n"
                           "ada@example.org,,10\n"
                           "ada@example.org,3/15/2025,(25.00)\n"
                           "ada@example.org,3/15/2025,0.00\n"
                           "ada@example.org,3/15/2025,\n"
                           "nobody@example.org,3/15/2025,5\n";
    const CsvTable table = parseCsv(csv, QStringLiteral("errors.csv"));
    const ImportReview review =
        buildImportReview(table, guessMapping(ImportKind::Gifts, table), churchReference(), {});
    QStringList problems;
    for (const ReviewRow &row : review.rows)
        problems
            << QStringLiteral("%1 %2: %3").arg(row.rowNumber).arg(reviewStatusText(row.status), row.problem);
    // A bad value is never repaired: 12.345 is not rounded, and an empty amount is told apart from
    // a zero one. Each message quotes the header as the file spells it, so the user can find the
    // cell.
    EXPECT_EQ(problems,
              (QStringList{
                  QString::fromUtf8("2 Error: Column “Gift Amount”: “12.345” has more than two decimals"),
                  QString::fromUtf8("3 Error: Column “Gift Date”: “3/45/2025” is not a date in M/D/Y order"),
                  QString::fromUtf8("4 Error: Column “Gift Date”: no date"),
                  QString::fromUtf8("5 Error: Column “Gift Amount”: “(25.00)” is negative (a refund); "
                                    "refunds are entered by hand"),
                  QString::fromUtf8("6 Error: Column “Gift Amount”: the amount is zero"),
                  QString::fromUtf8("7 Error: Column “Gift Amount”: no amount"),
                  QString::fromUtf8("8 Pick a donor: No donor matches this row")}));
    // Row 8 is not among the errors, since picking a donor is enough to import it.
    EXPECT_EQ(review.errors, 6);
    EXPECT_EQ(review.newGifts, 0);
}

TEST(ImportReview, DonorsFileCreatesDonorsAndSkipsThoseAlreadyHere)
{
    // Row 2 has Ada's name but another e-mail, and row 5 repeats row 3's name with another e-mail
    // and envelope. Both count as the same person, so a matching name is enough here even when the
    // other keys differ.
    const QByteArray csv = "First Name,Last Name,Email,Envelope,City\n"
                           "Ada,Lovelace,other@example.org,,London\n" // her name
                           "Alan,Turing,alan@example.org,44,Wilmslow\n"
                           ",,nobody@example.org,,\n"
                           "Alan,Turing,alan2@example.org,45,\n"; // the same name as row 3
    const CsvTable table = parseCsv(csv, QStringLiteral("donors.csv"));
    const ImportMapping mapping = guessMapping(ImportKind::Donors, table);
    const ImportReview review = buildImportReview(table, mapping, churchReference(), {});
    EXPECT_EQ(statuses(review), (QList<ReviewStatus>{ReviewStatus::Duplicate, ReviewStatus::NewDonor,
                                                     ReviewStatus::Error, ReviewStatus::Duplicate}));
    EXPECT_EQ(review.rows[0].problem, QString::fromUtf8("Already a donor: Ada Lovelace · #12"));
    // An e-mail alone does not make a donor: a row with neither name is an error.
    EXPECT_EQ(review.rows[2].problem, QString::fromUtf8("Column “First Name”: no name"));
    EXPECT_EQ(review.rows[3].problem, "The same donor as row 3");
    ASSERT_EQ(review.newDonors.size(), 1);
    EXPECT_EQ(review.newDonors[0].city.value(), OptionalText(QStringLiteral("Wilmslow")));
    EXPECT_EQ(review.newDonors[0].envelopeNumber.value(), OptionalText(QStringLiteral("44")));
    // A donors file goes through the same review and plan as gifts. Only row 3 is left to create,
    // and the gift list stays empty.
    const ImportPlan plan = planFromReview(review);
    EXPECT_EQ(plan.kind, "Donors");
    EXPECT_TRUE(plan.gifts.isEmpty());
    EXPECT_EQ(plan.newDonors.size(), 1);
}

TEST(ImportMapping, APlatformsOwnWordsBeforeAHeaderAreLookedPast)
{
    // The headers put "Giver" before the usual names, and "Donor" is added as a tempting full-name
    // column.
    const CsvTable table = parseCsv("\"Transaction Date\",\"Giver First Name\",\"Giver Last Name\",\"Giver "
                                    "Email\",\"Gift Amount\",\"Designation\",\"Confirmation #\",\"Donor\"\n"
                                    "12/19/2026,Maria,Alvarez,maria@example.org,$150.00,Missions,GV-1,x\n",
                                    QStringLiteral("platform.csv"));
    const ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    EXPECT_EQ(mapping.column(ImportField::Date), 0);
    EXPECT_EQ(mapping.column(ImportField::FirstName), 1);
    EXPECT_EQ(mapping.column(ImportField::LastName), 2);
    EXPECT_EQ(mapping.column(ImportField::Email), 3);
    EXPECT_EQ(mapping.column(ImportField::Amount), 4);
    EXPECT_EQ(mapping.column(ImportField::TransactionId), 6);
    EXPECT_FALSE(mapping.has(ImportField::FullName)); // "Donor" is not needed beside first and last names
}

TEST(ImportMapping, IsRememberedPerHeaderRow)
{
    const CsvTable table = readCsvFile(fixture("online_giving_bom.csv"));
    ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    // From here on the settings are moved away from what guessMapping gave, so a field lost on the
    // way through JSON would show as a difference and not be hidden by an equal default.
    mapping.columns.remove(ImportField::Notes);
    mapping.dateOrder = DateOrder::DayMonthYear;
    mapping.decimalMark = DecimalMark::Comma;
    mapping.createDonors = false;
    mapping.defaultFund = QStringLiteral("Building");
    mapping.defaultCategoryId = 5;
    mapping.defaultMethod = QStringLiteral("Card");
    mapping.values[ImportField::Fund].insert(QStringLiteral("missions"), QStringLiteral("General Fund"));

    // The column count of the file at hand is passed in because columns are stored by index. An
    // index beyond the count is dropped while the rest of the mapping is still returned: with 3
    // columns, Amount at index 5 goes.
    const std::optional<ImportMapping> back =
        ImportMapping::fromJson(mapping.toJson(), int(table.header.size()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->columns, mapping.columns);
    EXPECT_EQ(back->dateOrder, DateOrder::DayMonthYear);
    EXPECT_EQ(back->decimalMark, DecimalMark::Comma);
    EXPECT_FALSE(back->createDonors);
    EXPECT_EQ(back->defaultFund, "Building");
    EXPECT_EQ(back->defaultCategoryId, std::optional<qint64>(5));
    EXPECT_EQ(back->defaultMethod, "Card");
    EXPECT_EQ(back->values, mapping.values);
    // A column beyond the file is dropped; text that is no mapping is refused.
    EXPECT_FALSE(ImportMapping::fromJson(mapping.toJson(), 3)->has(ImportField::Amount));
    EXPECT_FALSE(ImportMapping::fromJson(QStringLiteral("not json"), 9).has_value());

    // The key ignores case, outer spaces and repeated inner spaces, so a small change in an
    // export's headers still finds the remembered mapping.
    EXPECT_EQ(layoutKey({" Date ", "Gift  AMOUNT"}), layoutKey({"date", "gift amount"}));
    // Order is part of the key. A remembered mapping points at columns by position, and applied to
    // swapped columns it would read dates as amounts.
    EXPECT_NE(layoutKey({"Date", "Amount"}), layoutKey({"Amount", "Date"}));
}

// The tests on this fixture commit plans to a database and read them back, where the tests above
// hand the review a reference built in memory.
class ImportFlowTest : public test::DatabaseTest
{
};

TEST_F(ImportFlowTest, ASecondImportOfTheSameFileSkipsEveryRow)
{
    // Only this fund and Ada are stored beforehand. The other donors and funds the file names must
    // therefore come from the first commit, which is what the second review checks.
    FundsCompanion fund;
    fund.name = QStringLiteral("General Fund");
    test::await(FundCategoryStore(db()).insertFund(fund));
    DonorsCompanion ada;
    ada.firstName = QStringLiteral("Ada");
    ada.lastName = QStringLiteral("Lovelace");
    ada.email = OptionalText(QStringLiteral("ada@example.org"));
    test::await(DonorStore(db()).insertDonor(ada));

    const CsvTable table = readCsvFile(fixture("online_giving_bom.csv"));
    const ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    const DateSpan span = giftDateSpan(table, mapping);
    EXPECT_EQ(span.first, QDateTime(QDate(2025, 3, 2), QTime(9, 15)));
    EXPECT_EQ(span.last, QDateTime(QDate(2025, 3, 4), QTime(7, 0)));

    // As the wizard reviews: the stored gifts read once the file's days are known.
    const auto review = [&] {
        // Each call reads the reference afresh, so the second review sees what the first import
        // stored. The stored gifts come through the callback, limited to the days of the file.
        return buildImportReview(table, mapping, test::await(ImportStore(db()).loadReference()), {}, -1, {},
                                 [&](const DateSpan &days) {
                                     // The days handed to the callback must equal those of
                                     // giftDateSpan; a narrower span would miss stored gifts.
                                     // EXPECT is used because ASSERT cannot stand in a function
                                     // that returns a value.
                                     EXPECT_EQ(days.first, span.first);
                                     EXPECT_EQ(days.last, span.last);
                                     return test::await(
                                         ImportStore(db()).loadStoredGifts(days.first, days.last));
                                 });
    };
    const ImportReview first = review();
    EXPECT_EQ(first.newGifts, 4);
    // The plan is not const because the caller fills in the log entry's module and action before
    // the commit.
    ImportPlan plan = planFromReview(first);
    plan.logEntry.module = QStringLiteral("Import");
    plan.logEntry.action = QStringLiteral("Import Gifts");
    EXPECT_EQ(test::await(ImportStore(db()).commitImport(plan)).giftsStored, 4);

    const ImportReview second = review();
    EXPECT_EQ(second.newGifts, 0);
    // All four gifts are skipped, including the two whose donors did not exist before the first
    // import.
    EXPECT_EQ(second.duplicatesSkipped, 4);
    EXPECT_TRUE(second.newDonors.isEmpty()); // the donors it created are found now
    EXPECT_TRUE(second.newFunds.isEmpty());
    EXPECT_EQ(second.errors, 1); // the totals row, reported again
}

TEST_F(ImportFlowTest, AGiftTimedInTheHourTheClocksSkipIsImportedOnItsDay)
{
    DonorsCompanion ada;
    ada.firstName = QStringLiteral("Ada");
    ada.lastName = QStringLiteral("Lovelace");
    ada.envelopeNumber = OptionalText(QStringLiteral("12"));
    test::await(DonorStore(db()).insertDonor(ada));
    // Where the clocks go from 2:00 to 3:00 on 9 March 2025, as in most of the United States, 2:30
    // AM does not exist on that day. In other zones it is an ordinary time and the test holds as
    // well.
    const CsvTable table =
        parseCsv("Envelope,Date,Amount\n12,3/9/2025 2:30 AM,25.00\n12,3/9/2025 2:30 AM,25.00\n",
                 QStringLiteral("early.csv"));
    const ImportMapping mapping = guessMapping(ImportKind::Gifts, table);
    const ImportReview review =
        buildImportReview(table, mapping, test::await(ImportStore(db()).loadReference()), {});
    // The two records are identical and have no transaction id, yet both are new: rows of one file
    // are not held against each other as look-alikes, since two equal gifts on one day can be
    // real.
    ASSERT_EQ(statuses(review), (QList<ReviewStatus>{ReviewStatus::NewGift, ReviewStatus::NewGift}));
    // The day shown must stay 3/9/2025, even though the time given with it may not exist.
    EXPECT_EQ(reviewDisplays(std::make_shared<const ImportReview>(review))->first().text(ReviewText::Date),
              "3/9/2025");
    ImportPlan plan = planFromReview(review);
    plan.logEntry.module = QStringLiteral("Import");
    plan.logEntry.action = QStringLiteral("Import Gifts");
    EXPECT_EQ(test::await(ImportStore(db()).commitImport(plan)).giftsStored, 2);

    // Stored on that local day, so the same file again finds both as look-alikes.
    const DateSpan span = giftDateSpan(table, mapping);
    // This time the reference is loaded with the file's span, so it includes the gifts stored on
    // those days; without them there would be nothing to compare the rows with.
    const ImportReview again = buildImportReview(
        table, mapping, test::await(ImportStore(db()).loadReference(span.first, span.last)), {});
    EXPECT_EQ(statuses(again), (QList<ReviewStatus>{ReviewStatus::Duplicate, ReviewStatus::Duplicate}));
}

} // namespace
} // namespace qf
