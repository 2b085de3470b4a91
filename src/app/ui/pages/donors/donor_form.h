#pragma once

#include "data/database/rows.h"

#include <QString>

namespace qf {

// The texts and options of the add and edit dialogs, as typed.
struct DonorFormValues {
    QString firstName;
    QString lastName;
    QString familyName;
    QString envelopeNumber;
    QString phone;
    QString email;
    QString address;
    QString city;
    QString state;
    QString zipCode;
    QString groupName;
    QString notes;
    bool activeDonor = true;
    bool receiveStatements = true;
    bool taxDeductible = true;

    // The donor's values with nulls shown as empty texts (edit dialog).
    static DonorFormValues fromDonor(const Donor &donor);
    bool operator==(const DonorFormValues &) const = default;
};

// Field messages; empty when the field is fine.
struct DonorFormErrors {
    QString firstName;
    QString lastName;
    bool isValid() const { return firstName.isEmpty() && lastName.isEmpty(); }
};

// Validation and the mapping of the form onto donor rows, shared by both dialogs.
class DonorForm final
{
public:
    // Only the two names are required: "{label} is required". The special
    // donor's reserved name is refused (on the last name).
    static DonorFormErrors validate(const DonorFormValues &values);
    static QString reservedNameMessage();

    // Trimmed, or null when nothing is left.
    static OptionalText emptyToNull(const QString &text);

    // A new donor: names trimmed, other texts through emptyToNull; id and
    // createdAt left to the database.
    static DonorsCompanion toInsertForm(const DonorFormValues &values);
    // The edited donor with the form's values; id and createdAt kept.
    static Donor applyTo(const Donor &original, const DonorFormValues &values);

    // Body of the duplicate warning naming the donor found.
    static QString duplicateWarningText(const Donor &existing, bool editing);
};

} // namespace qf
