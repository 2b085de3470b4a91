/*
 * Translates between donor rows and the texts of the form, and checks the names. Loading turns
 * null columns into empty texts; storing trims each text and turns blanks back into null, so an
 * untouched null column survives the round trip. The functions keep no state, and validation is
 * separate from the mapping: toInsertForm() and applyTo() do not check the names themselves.
 */
#include "ui/pages/donors/donor_form.h"

#include "base/domain/donor_names.h"
#include "base/domain/reserved_donor.h"

namespace qf {

namespace {

// An empty result means the field is fine. A value of only spaces counts as missing, because the
// text is trimmed before the test.
QString requiredMessage(const QString &value, const QString &label)
{
    return value.trimmed().isEmpty() ? label + QStringLiteral(" is required") : QString();
}

} // namespace

// Names and flags are copied directly, while the optional columns go through the helper. Nothing
// is trimmed here. A new form field has to be added here, in both mappings below and in
// DonorDialog::values().
DonorFormValues DonorFormValues::fromDonor(const Donor &donor)
{
    const auto text = [](const OptionalText &value) { return value.value_or(QString()); };
    DonorFormValues values;
    values.firstName = donor.firstName;
    values.lastName = donor.lastName;
    values.familyName = text(donor.familyName);
    values.envelopeNumber = text(donor.envelopeNumber);
    values.phone = text(donor.phone);
    values.email = text(donor.email);
    values.address = text(donor.address);
    values.city = text(donor.city);
    values.state = text(donor.state);
    values.zipCode = text(donor.zipCode);
    values.groupName = text(donor.groupName);
    values.notes = text(donor.notes);
    values.activeDonor = donor.activeDonor;
    values.receiveStatements = donor.receiveStatements;
    values.taxDeductible = donor.taxDeductible;
    return values;
}

// The reserved name is tested only once both names are present. An empty first name with the last
// name "Smith" therefore gives just "First Name is required", and the last name's message stays
// empty.
DonorFormErrors DonorForm::validate(const DonorFormValues &values)
{
    DonorFormErrors errors{requiredMessage(values.firstName, QStringLiteral("First Name")),
                           requiredMessage(values.lastName, QStringLiteral("Last Name"))};
    // The special donor's name belongs to the one reserved row; a second
    // donor by that name would make every special donation fail.
    if (errors.isValid() && special_donor::isSpecialDonor(values.firstName, values.lastName))
        errors.lastName = reservedNameMessage();
    return errors;
}

QString DonorForm::reservedNameMessage()
{
    return QStringLiteral("This name is reserved for special donations. Please use another name.");
}

// For example, " 12 " becomes "12", while "" and "   " both become null. Stored columns thus hold
// no blank texts, and a missing value has one form only.
OptionalText DonorForm::emptyToNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Expects values that have passed validate(): the names are trimmed but not turned into null, so a
// blank name would be stored as an empty text.
DonorsCompanion DonorForm::toInsertForm(const DonorFormValues &values)
{
    DonorsCompanion form;
    form.firstName = values.firstName.trimmed();
    form.lastName = values.lastName.trimmed();
    form.familyName = emptyToNull(values.familyName);
    form.envelopeNumber = emptyToNull(values.envelopeNumber);
    form.phone = emptyToNull(values.phone);
    form.email = emptyToNull(values.email);
    form.address = emptyToNull(values.address);
    form.city = emptyToNull(values.city);
    form.state = emptyToNull(values.state);
    form.zipCode = emptyToNull(values.zipCode);
    form.groupName = emptyToNull(values.groupName);
    form.notes = emptyToNull(values.notes);
    form.activeDonor = values.activeDonor;
    form.receiveStatements = values.receiveStatements;
    form.taxDeductible = values.taxDeductible;
    return form;
}

// Starts from a copy of the original, so columns the form does not show keep their values. A text
// the user has cleared replaces the old value with null.
Donor DonorForm::applyTo(const Donor &original, const DonorFormValues &values)
{
    Donor donor = original;
    donor.firstName = values.firstName.trimmed();
    donor.lastName = values.lastName.trimmed();
    donor.familyName = emptyToNull(values.familyName);
    donor.envelopeNumber = emptyToNull(values.envelopeNumber);
    donor.phone = emptyToNull(values.phone);
    donor.email = emptyToNull(values.email);
    donor.address = emptyToNull(values.address);
    donor.city = emptyToNull(values.city);
    donor.state = emptyToNull(values.state);
    donor.zipCode = emptyToNull(values.zipCode);
    donor.groupName = emptyToNull(values.groupName);
    donor.notes = emptyToNull(values.notes);
    donor.activeDonor = values.activeDonor;
    donor.receiveStatements = values.receiveStatements;
    donor.taxDeductible = values.taxDeductible;
    return donor;
}

QString DonorForm::duplicateWarningText(const Donor &existing, bool editing)
{
    // Both texts are filled in by a single arg() call, which replaces the markers in one pass.
    // With two chained calls, a donor name containing "%2" would be taken for a marker.
    return QStringLiteral("A donor with the same name, email, or envelope number may already exist.\n\n"
                          "Existing donor: %1\n\n%2")
        .arg(donorFullName(existing.firstName, existing.lastName),
             editing ? QStringLiteral("Do you want to update this donor anyway?")
                     : QStringLiteral("Do you want to create this donor anyway?"));
}

} // namespace qf
