#pragma once

#include "data/database/rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// One entry of an expense dialog dropdown. An entry that is not among
// today's options (an inactive or deleted fund or category, an odd method
// spelling) keeps the stored value, so saving an untouched field writes it
// back exactly.
struct ExpenseChoice {
    QString label;
    RowId id = 0;             // funds: the fund's id; 0 for the "choose one" entry
    QString text;             // the fund name, category name or method written on save
    bool stored = false;      // the extra entry standing for the stored value
    bool placeholder = false; // stands for no selection: saving asks for one
    bool operator==(const ExpenseChoice &) const = default;
};

// What the negative-balance warning shows, in whole cents.
struct BalanceCheck {
    qint64 availableCents = 0;
    qint64 amountCents = 0;
    qint64 newBalanceCents = 0;
    bool asks = false;
    bool operator==(const BalanceCheck &) const = default;
};

// The expense dialogs' rules, without widgets.
namespace expense_form {

// "Cash", "Check", "Debit Card", "Credit Card", "Bank Transfer", "Zelle", "Other".
QStringList paymentMethods();

// The field message for the Amount text, or none when it is a valid amount:
// "Required", "Enter a valid amount", or the refusal of a third decimal.
std::optional<QString> amountError(const QString &text);

// The active funds by name. For an edited expense whose fund is inactive,
// that fund first, labelled "{name} (Inactive)". When the edited expense's
// fund no longer exists, a first entry "Select a fund" is selected, so the
// expense is never moved to another fund unasked. `selected` is the index
// to show (0 for a new expense).
QList<ExpenseChoice> fundChoices(const QList<Fund> &activeFunds, const QList<Fund> &allFunds,
                                 const Expense *editing, int &selected);

// The active expense categories by name. For an edited expense whose
// trimmed category is none of them (letter case counts), one stored entry
// "{category} (Inactive)" ("Uncategorized" when blank) keeping the stored text.
QList<ExpenseChoice> categoryChoices(const QList<ExpenseCategory> &activeCategories, const Expense *editing,
                                     int &selected);

// The seven methods. A stored method equal to one of them ignoring case and
// spaces selects it (the dialog writes the stored text back while the user
// leaves the field alone); any other is added as it is stored ("Other"
// when blank).
QList<ExpenseChoice> methodChoices(const Expense *editing, int &selected);

// The negative-balance check on whole cents. `balance` is the selected
// fund's figure for the fiscal year. Editing gives the stored amount back
// first when the expense stays in its fund and is dated in that year (only
// then is it part of the figure); such an edit that keeps the fund and the
// amount never asks.
BalanceCheck checkBalance(const FundBalance &balance, double amount, const Expense *editing, int fiscalYear);

// "Expense $12.50 paid to Edison from General / Utilities", "Updated expense …".
QString logDetails(bool editing, double amount, const QString &payee, const QString &fund,
                   const QString &category);

} // namespace expense_form

} // namespace qf
