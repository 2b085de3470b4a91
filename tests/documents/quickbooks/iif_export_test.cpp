// The IIF file read back by a small parser the way QuickBooks reads it:
// header lines, field counts, tabs, line feeds, balance and accounts.
#include "base/domain/cents.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_rows.h"
#include "support/iif_reader.h"

#include <QRegularExpression>

namespace qf {
namespace {

using test::iifCents;
using test::IifFile;
using test::IifLine;
using test::parseIif;

// Covers the ways a fund's account can be given: spaces around the name or the account, the same
// name twice once trimmed, no account, and a blank one. The order of the list matters, because the
// later "Missions" has to replace the earlier.
QList<Fund> funds()
{
    const auto fund = [](const QString &name, const std::optional<QString> &account) {
        Fund f;
        f.name = name;
        f.quickbooksAccount = account;
        return f;
    };
    return {fund(QStringLiteral("Building "), QStringLiteral(" Building Income ")),
            fund(QStringLiteral(" Missions "), QStringLiteral("Missions A")),
            fund(QStringLiteral("Missions"), QStringLiteral("Missions B")), // read later: wins
            fund(QStringLiteral("General"), std::nullopt),
            fund(QStringLiteral("Youth"), QStringLiteral("  "))};
}

TEST(IifExport, TheAwkwardDepositBalancesToTheCentWithTheRightAccounts)
{
    const test::AwkwardDeposit d = test::awkwardDeposit();
    // The accounts passed here are empty or blank, so the expected lines show the defaults:
    // "Checking Account" for the deposit, "Tithes & Offerings Income" for gifts and "Expenses" for
    // costs.
    const QuickBooksAccounts accounts = QuickBooksAccounts::from({}, {}, QStringLiteral("  "), funds());
    const IifFile file = parseIif(DepositDocuments::iif(d.expenses, d.deposit, d.donations, accounts));

    const IifLine trns = file.transaction();
    // The whole list is compared, so a stray tab that adds a field fails here as well as a wrong
    // value. The amount is what remains after the cash expenses: 173.56 in gifts less 40.25 in
    // expenses is 133.31.
    EXPECT_EQ(trns.fields,
              (QStringList{QStringLiteral("TRNS"), QStringLiteral("DEPOSIT"), QStringLiteral("3/7/2025"),
                           QStringLiteral("Checking Account"), QStringLiteral("133.31"),
                           QStringLiteral("DEP-000012"), QStringLiteral("Sunday service second line")}));

    // Account, amount and text of the splits, in file order. Splits carry the opposite sign to the
    // TRNS line: a gift is negative and an expense positive. Refunds turn this round, so the
    // refunded gift is 12.50 and the refunded expense -5.00.
    const QList<QStringList> expected{
        {QStringLiteral("Tithes & Offerings Income"), QStringLiteral("-0.13"),
         QStringLiteral("Joe \"JJ\" Smith, Jr.")},
        {QStringLiteral("Tithes & Offerings Income"), QStringLiteral("-0.13"),
         QStringLiteral("Ann Marie Lee Jr")},
        {QStringLiteral("Building Income"), QStringLiteral("-50.00"), QStringLiteral("=Evil")},
        {QStringLiteral("Missions B"), QStringLiteral("-100.00"), QStringLiteral("Special Donation")},
        {QStringLiteral("Tithes & Offerings Income"), QStringLiteral("-25.50"), QStringLiteral("Easter")},
        {QStringLiteral("Missions B"), QStringLiteral("-10.00"), QString()},
        {QStringLiteral("Tithes & Offerings Income"), QStringLiteral("12.50"), QStringLiteral("Old Refund")},
        {QStringLiteral("Tithes & Offerings Income"), QStringLiteral("-0.10"), QStringLiteral("Tenth Cent")},
        {QStringLiteral("Tithes & Offerings Income"), QStringLiteral("-0.20"), QStringLiteral("Fifth Cent")},
        {QStringLiteral("Supplies"), QStringLiteral("40.00"),
         QStringLiteral("Cash expense paid before deposit - Ace \"Best\" Supply - General")},
        {QStringLiteral("Expenses"), QStringLiteral("5.25"),
         QStringLiteral("Cash expense paid before deposit - Building")},
        {QStringLiteral("Misc Line"), QStringLiteral("-5.00"),
         QStringLiteral("Cash expense paid before deposit - Refund Co - General")},
    };
    const QList<IifLine> splits = file.splits();
    // Must stop the test on a mismatch, since the loop indexes expected by the position of the
    // split.
    ASSERT_EQ(splits.size(), expected.size());
    qint64 splitCents = 0;
    for (qsizetype i = 0; i < splits.size(); ++i) {
        // value() gives an empty string for a missing field where operator[] would assert, so a
        // short line shows up as a failed comparison.
        const QStringList &f = splits[i].fields;
        EXPECT_EQ(f.value(2), QStringLiteral("3/7/2025"));
        EXPECT_EQ((QStringList{f.value(3), f.value(4), f.value(5)}), expected[i]) << "split " << i;
        splitCents += iifCents(f.value(4));
    }
    // Added up in whole cents, so no rounding of doubles can hide or cause a difference of a cent.
    EXPECT_EQ(iifCents(trns.fields.value(4)) + splitCents, 0);
}

// Two gifts of 0.125 add up to 0.25, but rounded one by one they are 0.13 each. The deposit line
// must therefore say 0.26, the sum of the rounded splits, whatever total is stored with the
// deposit.
TEST(IifExport, TheTransactionBalancesWhateverTheStoredTotalSays)
{
    const QList<DonationWithDonor> gifts{test::donation(1, QStringLiteral("A"), QStringLiteral("B"), 0.125),
                                         test::donation(2, QStringLiteral("C"), QStringLiteral("D"), 0.125)};
    // The tab inside the bank account's name would start a new field in the file; it has to come
    // out as a space, and the outer spaces have to go.
    const QuickBooksAccounts accounts = QuickBooksAccounts::from(
        QStringLiteral(" Bank\tOne "), QStringLiteral("Gifts"), QStringLiteral("Costs"), {});
    // Stored 0.25 (the plain sum), and an older deposit whose donation was deleted.
    for (const double stored : {0.25, 100.25}) {
        const IifFile file =
            parseIif(DepositDocuments::iif({}, test::depositRow(5, stored), gifts, accounts));
        EXPECT_EQ(file.transaction().fields.value(3), QStringLiteral("Bank One"));
        EXPECT_EQ(file.transaction().fields.value(4), QStringLiteral("0.26"));
        EXPECT_EQ(file.transaction().fields.value(6), QString());
        // mid(3, 2) takes the account and the amount.
        for (const IifLine &split : file.splits())
            EXPECT_EQ(split.fields.mid(3, 2),
                      (QStringList{QStringLiteral("Gifts"), QStringLiteral("-0.13")}));
    }
    // An empty deposit still balances, with an unsigned zero.
    const IifFile empty = parseIif(DepositDocuments::iif({}, test::depositRow(6, 0), {}, accounts));
    // Turning the sign of an empty sum must not leave "-0.00".
    EXPECT_EQ(empty.transaction().fields.value(4), QStringLiteral("0.00"));
    EXPECT_TRUE(empty.splits().isEmpty());
}

TEST(IifExport, CleaningTurnsEveryControlCharacterIntoASpace)
{
    static constexpr char16_t controls[] = u"nul\u0000bell\u0007esc\u001Bdel\u007Fnel\u0085csi\u009B";
    // The length is passed for the controls array because it contains a NUL, at which fromUtf16
    // would otherwise stop; the minus one drops the literal's own terminator. Trimming comes after
    // the replacement: the last control character there leaves no space behind, and a text of
    // nothing but controls and spaces ends up empty. Accents and quotes pass unchanged.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Line\nbreak\ttab\rreturn"), QStringLiteral("Line break tab return")},
        {QStringLiteral("  padded  "), QStringLiteral("padded")},
        {QString::fromUtf16(controls, std::size(controls) - 1), QStringLiteral("nul bell esc del nel csi")},
        {QString::fromUtf16(u"line\u2028para\u2029end"), QStringLiteral("line para end")},
        {QString::fromUtf16(u"\u0001\u0002 \u2029"), QString()},
        {QStringLiteral("Café · Ünïcode & \"quotes\""), QStringLiteral("Café · Ünïcode & \"quotes\"")},
    };
    for (const auto &[raw, cleaned] : cases)
        EXPECT_EQ(DepositDocuments::cleanIifField(raw), cleaned) << raw.toStdString();
}

} // namespace
} // namespace qf
