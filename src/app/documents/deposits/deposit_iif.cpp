// The deposit as one QuickBooks DEPOSIT transaction in IIF: the bank line,
// one split per donation (out of an income account) and one per cash
// expense (into an expense account).
#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/domain/ledger_names.h"
#include "base/format/date_format.h"
#include "base/format/document_names.h"
#include "data/settings/settings_file.h"
#include "documents/deposits/deposit_documents.h"
#include "documents/deposits/deposit_values.h"

namespace qf {
namespace {

using deposit_values::plainCents;

// A value made only of spaces counts as not given: "  " yields the fallback, while " Checking "
// yields "Checking". The fallback is returned as it is, untrimmed.
QString orDefault(const QString &value, const QString &fallback)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

void addLine(QString &out, const QStringList &fields)
{
    // Nothing is escaped here, so a tab or line feed inside a field would shift the columns or
    // break the record. Callers therefore pass names, accounts, memos and descriptions through
    // cleanIifField first.
    out += fields.join(QLatin1Char('\t'));
    out += QLatin1Char('\n');
}

QString donationMemo(const DonationWithDonor &row)
{
    const Donation &d = row.donation;
    // row.donor is not touched for a special donation. An ordinary one dereferences it below, so
    // it must come with a donor.
    if (d.isSpecialDonation)
        return d.specialDonationName ? d.specialDonationName->trimmed() : QStringLiteral("Special Donation");
    return donorFullName(row.donor->firstName, row.donor->lastName);
}

QString expenseMemo(const ExpenseWithFund &row)
{
    QStringList parts{QStringLiteral("Cash expense paid before deposit")};
    // Each part is cleaned before the test for emptiness, so a payee or fund of blanks or control
    // characters leaves no dangling separator. A payee "Bakery" without a fund name gives "Cash
    // expense paid before deposit - Bakery".
    for (const QString &part : {row.expense.payee, row.fund.name})
        if (const QString cleaned = DepositDocuments::cleanIifField(part); !cleaned.isEmpty())
            parts << cleaned;
    return parts.join(QStringLiteral(" - "));
}

} // namespace

QuickBooksAccounts QuickBooksAccounts::from(const QString &bank, const QString &income,
                                            const QString &expense, const QList<Fund> &funds)
{
    QuickBooksAccounts accounts;
    accounts.bank = orDefault(bank, settings_defaults::quickbooksBankAccount());
    accounts.income = orDefault(income, settings_defaults::quickbooksIncomeAccount());
    accounts.expense = orDefault(expense, settings_defaults::quickbooksExpenseAccount());
    // A fund lacking a name or an account is left out, which makes iif() use the income account
    // for its donations. Keys are trimmed names; when two funds share one, the later fund's
    // account is used.
    for (const Fund &fund : funds) {
        const QString name = fund.name.trimmed();
        const QString account = fund.quickbooksAccount.value_or(QString()).trimmed();
        if (!name.isEmpty() && !account.isEmpty())
            accounts.fundAccounts.insert(name, account);
    }
    return accounts;
}

QString DepositDocuments::cleanIifField(const QString &text)
{
    QString cleaned = text;
    for (QChar &c : cleaned) {
        const char16_t u = c.unicode();
        // Tabs and line ends separate IIF fields and records, so control characters and the
        // Unicode line and paragraph separators become spaces, one for one: "A", tab, "B" turns
        // into "A B".
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    // Trimming comes after the replacement, so control characters at either end vanish too and a
    // text made only of them becomes empty.
    return cleaned.trimmed();
}

QByteArray DepositDocuments::iif(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                                 const QList<DonationWithDonor> &donations,
                                 const QuickBooksAccounts &accounts)
{
    const QString deposit_ = QStringLiteral("DEPOSIT");
    const QString date = formatDate(deposit.depositDate);

    // Each split is rounded to cents as written and the bank line is the
    // exact negative of their sum, so the transaction always balances.
    QString splits;
    qint64 splitCents = 0;
    for (const DonationWithDonor &row : donations) {
        // The result has to match the trimmed names that from() used as keys, otherwise the gift
        // is booked to the general income account.
        const QString fund = fundName(row.donation.fund);
        const QString account = accounts.fundAccounts.value(fund, accounts.income);
        // Splits carry the opposite sign of the bank line: gifts are negative, expenses positive.
        // Gifts of 100.00 and 50.00 with an expense of 30.00 give -10000 - 5000 + 3000 = -12000,
        // so the bank line reads 120.00.
        const qint64 cents = -toCents(row.donation.amount);
        splitCents = addCents(splitCents, cents);
        addLine(splits, {QStringLiteral("SPL"), deposit_, date, cleanIifField(account), plainCents(cents),
                         cleanIifField(donationMemo(row))});
    }
    for (const ExpenseWithFund &row : expenses) {
        // The category itself serves as the account name. The fund has no say in the account here
        // and appears only in the memo.
        const QString category = row.expense.category.trimmed();
        const QString account = category.isEmpty() ? accounts.expense : category;
        const qint64 cents = toCents(row.expense.amount);
        splitCents = addCents(splitCents, cents);
        addLine(splits, {QStringLiteral("SPL"), deposit_, date, cleanIifField(account), plainCents(cents),
                         cleanIifField(expenseMemo(row))});
    }

    // The "!" lines name the columns of the records that follow and must come first. A TRNS line
    // has seven fields and an SPL line six, as splits have no DOCNUM; a column changed here must
    // change in the matching data line too.
    QString out;
    addLine(out, {QStringLiteral("!TRNS"), QStringLiteral("TRNSTYPE"), QStringLiteral("DATE"),
                  QStringLiteral("ACCNT"), QStringLiteral("AMOUNT"), QStringLiteral("DOCNUM"),
                  QStringLiteral("MEMO")});
    addLine(out, {QStringLiteral("!SPL"), QStringLiteral("TRNSTYPE"), QStringLiteral("DATE"),
                  QStringLiteral("ACCNT"), QStringLiteral("AMOUNT"), QStringLiteral("MEMO")});
    addLine(out, {QStringLiteral("!ENDTRNS")});
    // The bank line precedes the splits in the file but needs their sum, which is why the splits
    // were gathered in a text of their own first.
    addLine(out,
            {QStringLiteral("TRNS"), deposit_, date, cleanIifField(accounts.bank), plainCents(-splitCents),
             depositNumber(deposit.id), cleanIifField(deposit.description.value_or(QString()))});
    out += splits;
    addLine(out, {QStringLiteral("ENDTRNS")});
    return out.toUtf8();
}

} // namespace qf
