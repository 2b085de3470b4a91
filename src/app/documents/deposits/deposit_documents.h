#pragma once

#include "data/database/rows.h"
#include "documents/engine/pdf_document.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace qf {

struct OrganizationProfile;

// The accounts an IIF file names, from the settings file and the funds.
struct QuickBooksAccounts {
    QString bank;    // the transaction line
    QString income;  // a donation whose fund has no account of its own
    QString expense; // an expense with a blank category
    // Trimmed fund name -> trimmed account, for funds that have both.
    QHash<QString, QString> fundAccounts;

    // The settings' accounts (defaults for blank ones) and the funds' map;
    // of two funds with the same trimmed name, the later one wins.
    static QuickBooksAccounts from(const QString &bank, const QString &income, const QString &expense,
                                   const QList<Fund> &funds);
};

// The four files of one bank deposit, built in memory from the deposit and
// the two lists loaded with it. Pure: everything comes in as arguments, so
// they run on any thread and the caller writes the bytes atomically.
class DepositDocuments final
{
public:
    static QString fileBaseName(const BankDeposit &deposit); // "DEP-000012"

    static QByteArray csv(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                          const QList<DonationWithDonor> &donations);
    static QByteArray xlsx(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                           const QList<DonationWithDonor> &donations, bool *shortenedTexts = nullptr);
    static PdfDocument pdf(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                           const QList<DonationWithDonor> &donations,
                           const OrganizationProfile &organization);
    static QByteArray iif(const QList<ExpenseWithFund> &expenses, const BankDeposit &deposit,
                          const QList<DonationWithDonor> &donations, const QuickBooksAccounts &accounts);

    // An IIF field: every control character (C0, DEL, C1) and the Unicode
    // line and paragraph separators become a space, then the text is
    // trimmed. One stray character would break QuickBooks' import.
    static QString cleanIifField(const QString &text);
};

} // namespace qf
