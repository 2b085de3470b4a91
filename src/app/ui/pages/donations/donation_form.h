#pragma once

#include "data/database/rows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qf {

// One entry of a dialog dropdown: what it shows and what it stands for. An
// entry that is not among today's options (an inactive or deleted fund or
// category, an odd method spelling) keeps the stored value so that saving an
// untouched field writes it back exactly.
struct FormChoice {
    QString label;
    RowId id = 0;        // funds and categories; 0 for none
    QString text;        // the fund or method text written on save
    bool stored = false; // the extra entry standing for the stored value
    bool operator==(const FormChoice &) const = default;
};

// The dialog's rules, without widgets.
namespace donation_form {

// "Cash", "Check", "Card", "Online".
QStringList paymentMethods();

// The field message for the Amount text, or none when it is a valid gift:
// "Required", "Enter a valid amount", or the refusal of a third decimal.
std::optional<QString> amountError(const QString &text);

// The active funds by name; for an edited donation whose fund (trimmed,
// ignoring case, blank read as "General") is not among them, one stored
// entry "{name} (Inactive)" carrying the stored text. Returns the choices
// and sets `selected` to the donation's entry (0 for a new donation).
QList<FormChoice> fundChoices(const QList<Fund> &activeFunds, const Donation *editing, int &selected);

// Likewise for categories: an inactive category shows as "{name} (Inactive)",
// a deleted one or none as "Uncategorized", both keeping the stored id.
QList<FormChoice> categoryChoices(const QList<Category> &activeCategories,
                                  const QList<Category> &allCategories, const Donation *editing,
                                  int &selected);

// The four methods; a stored method that is none of them ignoring case and
// spaces is added as it is stored ("Other" when blank). A stored "check"
// selects "Check" (the dialog writes the stored text back while the user
// leaves the field alone).
QList<FormChoice> methodChoices(const Donation *editing, int &selected);

} // namespace donation_form

} // namespace qf
