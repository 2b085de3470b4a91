/*
 * Supplies what DonorDialog needs to create a donor: the texts, the write and the wording of the
 * activity log. The dialog starts from default form values, and writeDonor() passes the donor and
 * its log entry to the store in one call.
 */
#include "ui/pages/donors/add_donor_dialog.h"

#include "data/stores/donor_store.h"

namespace qf {

namespace {

// The texts are matched by position, so their order must follow the fields of DonorDialog::Texts.
DonorDialog::Texts addTexts()
{
    return {
        QStringLiteral("Add Donor"),
        QStringLiteral("Create a new donor profile for donations and receipts."),
        QStringLiteral("Main donor and household identification."),
        QStringLiteral("Contact Details"),
        QStringLiteral("Used for receipts, statements and communication."),
        QStringLiteral("Optional internal details for church records."),
        QStringLiteral("Save Donor"),
        QStringLiteral("Saving..."),
        QStringLiteral("Create Anyway"),
        QStringLiteral("Could not save donor"),
    };
}

} // namespace

AddDonorDialog::AddDonorDialog(QWidget *parent)
    : DonorDialog(addTexts(), DonorFormValues{}, std::nullopt, parent)
{
    setObjectName(QStringLiteral("addDonorDialog"));
}

QFuture<void> AddDonorDialog::writeDonor(const DonorFormValues &values, const ActivityLogsCompanion &entry)
{
    // The new row id is dropped to fit the QFuture<void> result. An exception from the insert
    // skips the empty step and reaches the returned future.
    return DonorStore().insertDonor(DonorForm::toInsertForm(values), entry).then([](RowId) {});
}

QString AddDonorDialog::logAction() const
{
    return QStringLiteral("Create Donor");
}

QString AddDonorDialog::logDetails(const DonorFormValues &values) const
{
    return QStringLiteral("Created donor: %1 %2").arg(values.firstName.trimmed(), values.lastName.trimmed());
}

QString AddDonorDialog::successMessage() const
{
    return QStringLiteral("Donor saved successfully.");
}

} // namespace qf
