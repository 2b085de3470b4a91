/*
 * Checks the donor form's rules on plain values, with no dialog or database involved. Raw field
 * text goes through validate, then becomes either an insert form for a new donor or, through
 * applyTo, a changed copy of an existing one; fromDonor leads the other way, from row to fields.
 * Trimming happens in these steps, so the values themselves may still carry outer blanks.
 */
#include "ui/pages/donors/donor_form.h"

#include "donor_rows.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(DonorForm, OnlyTheTwoNamesAreRequired)
{
    DonorFormValues values;
    values.firstName = QStringLiteral("Ada");
    // Blanks alone count as missing, while the valid first name gets no error of its own.
    values.lastName = QStringLiteral("   ");
    DonorFormErrors errors = DonorForm::validate(values);
    EXPECT_FALSE(errors.isValid());
    EXPECT_TRUE(errors.firstName.isEmpty());
    EXPECT_EQ(errors.lastName, QStringLiteral("Last Name is required"));

    // Resetting to defaults empties both names, and both errors must be reported at once, not just
    // the first.
    values = {};
    errors = DonorForm::validate(values);
    EXPECT_EQ(errors.firstName, QStringLiteral("First Name is required"));
    EXPECT_EQ(errors.lastName, QStringLiteral("Last Name is required"));

    values.firstName = QStringLiteral(" Ada ");
    values.lastName = QStringLiteral("Byron");
    EXPECT_TRUE(DonorForm::validate(values).isValid());
}

// The name is refused only when both parts match, ignoring case and outer blanks. Unlike the
// duplicate check in the dialog, repeated inner blanks are not folded here, so "Special  Donation"
// passes.
TEST(DonorForm, TheSpecialDonorsReservedNameIsRefused)
{
    const struct {
        const char *first;
        const char *last;
        bool refused;
    } cases[] = {
        {"Special Donation", "Collective Offering", true},
        {"  special donation ", "COLLECTIVE OFFERING ", true},
        {"Special  Donation", "Collective Offering", false}, // inner spaces make another name
        {"Special Donation", "Smith", false},
    };
    for (const auto &c : cases) {
        DonorFormValues values;
        values.firstName = QString::fromUtf8(c.first);
        values.lastName = QString::fromUtf8(c.last);
        const DonorFormErrors errors = DonorForm::validate(values);
        EXPECT_EQ(!errors.isValid(), c.refused) << c.first << " / " << c.last;
        // The refusal concerns the pair of names but is reported on the last name field.
        if (c.refused) {
            EXPECT_EQ(errors.lastName, DonorForm::reservedNameMessage());
        }
    }
}

TEST(DonorForm, NewDonorDefaultsAndTrimming)
{
    DonorFormValues values;
    EXPECT_TRUE(values.activeDonor);
    EXPECT_TRUE(values.receiveStatements);
    EXPECT_TRUE(values.taxDeductible);

    values.firstName = QStringLiteral("  Ada ");
    values.lastName = QStringLiteral(" Byron");
    values.email = QStringLiteral("  ada@example.org ");
    values.phone = QStringLiteral("   ");
    // Only the outer blanks and the final line break are cut; the break between the two lines has
    // to survive.
    values.notes = QStringLiteral(" line one\nline two \n");
    values.receiveStatements = false;
    const DonorsCompanion form = DonorForm::toInsertForm(values);
    EXPECT_EQ(form.firstName.value(), QStringLiteral("Ada"));
    EXPECT_EQ(form.lastName.value(), QStringLiteral("Byron"));
    EXPECT_EQ(form.email.value(), OptionalText(QStringLiteral("ada@example.org")));
    EXPECT_EQ(form.phone.value(), std::nullopt);
    EXPECT_TRUE(form.phone.present()); // present and null, so the column is written NULL
    EXPECT_EQ(form.familyName.value(), std::nullopt);
    EXPECT_EQ(form.notes.value(), OptionalText(QStringLiteral("line one\nline two")));
    EXPECT_FALSE(form.receiveStatements.value());
    // Neither id nor createdAt is set by the form. Absent differs from null here: an absent column
    // is left out of the insert, while the null phone above is written.
    EXPECT_FALSE(form.id.present());
    EXPECT_FALSE(form.createdAt.present());
}

// Follows a stored donor into the form and back. Null turns into empty text on the way in, and
// blank text turns into null on the way out.
TEST(DonorForm, EditingKeepsIdAndCreatedAtAndClearsToNull)
{
    Donor original = test::makeDonor(12, QStringLiteral("Ruth"), QStringLiteral("Okafor"));
    original.phone = QStringLiteral("555-0100");
    original.city = QStringLiteral("Dayton");
    original.taxDeductible = false;

    DonorFormValues values = DonorFormValues::fromDonor(original);
    EXPECT_EQ(values.phone, QStringLiteral("555-0100"));
    EXPECT_TRUE(values.email.isEmpty()); // null shown as empty
    EXPECT_FALSE(values.taxDeductible);

    values.phone = QStringLiteral("  "); // cleared
    values.lastName = QStringLiteral(" Okafor-Reed ");
    // The result starts from the original, which supplies id and createdAt. The untouched city
    // comes through unchanged, the padded last name is trimmed and the blank phone becomes null.
    const Donor updated = DonorForm::applyTo(original, values);
    EXPECT_EQ(updated.id, original.id);
    EXPECT_EQ(updated.createdAt, original.createdAt);
    EXPECT_EQ(updated.lastName, QStringLiteral("Okafor-Reed"));
    EXPECT_EQ(updated.phone, std::nullopt);
    EXPECT_EQ(updated.city, OptionalText(QStringLiteral("Dayton")));
    EXPECT_FALSE(updated.taxDeductible);

    // Unchanged form gives back the same row.
    EXPECT_EQ(DonorForm::applyTo(original, DonorFormValues::fromDonor(original)), original);
}

// Stored names are trimmed for display, so " Maria" and "Lopez " read "Maria Lopez". The flag
// changes only the closing question: false asks about creating, true about updating.
TEST(DonorForm, DuplicateWarningNamesTheFoundDonor)
{
    const Donor existing = test::makeDonor(3, QStringLiteral(" Maria"), QStringLiteral("Lopez "));
    EXPECT_EQ(DonorForm::duplicateWarningText(existing, false),
              QStringLiteral("A donor with the same name, email, or envelope number may already exist.\n\n"
                             "Existing donor: Maria Lopez\n\nDo you want to create this donor anyway?"));
    EXPECT_EQ(DonorForm::duplicateWarningText(existing, true),
              QStringLiteral("A donor with the same name, email, or envelope number may already exist.\n\n"
                             "Existing donor: Maria Lopez\n\nDo you want to update this donor anyway?"));
}

} // namespace
} // namespace qf
