/*
 * Opens the shared donor dialog on an existing donor and writes the changes back. The base class
 * receives the texts, the starting values and the donor's id, while the overrides supply the
 * write, the log texts and the success message.
 */
#include "ui/pages/donors/edit_donor_dialog.h"

#include "data/stores/donor_store.h"

#include <stdexcept>

namespace qf {

namespace {

// The texts are matched to their fields by position alone, so the order here must follow that of
// Texts.
DonorDialog::Texts editTexts()
{
    return {
        QStringLiteral("Edit Donor"),
        QStringLiteral("Update donor information and household preferences."),
        QStringLiteral("Update donor and household details."),
        QStringLiteral("Contact Information"),
        QStringLiteral("Update communication details."),
        QStringLiteral("Internal donor settings and notes."),
        QStringLiteral("Update Donor"),
        QStringLiteral("Updating..."),
        QStringLiteral("Update Anyway"),
        QStringLiteral("Could not update donor"),
    };
}

} // namespace

// The base is built before m_donor, so it has to read the parameter and not the member.
EditDonorDialog::EditDonorDialog(const Donor &donor, QWidget *parent)
    : DonorDialog(editTexts(), DonorFormValues::fromDonor(donor), donor.id, parent)
    , m_donor(donor)
{
    setObjectName(QStringLiteral("editDonorDialog"));
}

QFuture<void> EditDonorDialog::writeDonor(const DonorFormValues &values, const ActivityLogsCompanion &entry)
{
    // Starts from the donor as it was opened. The exception makes the returned future fail, so a
    // false result does not pass for success.
    return DonorStore().updateDonor(DonorForm::applyTo(m_donor, values), entry).then([](bool changed) {
        // Deleted elsewhere while the dialog was open: say so rather than
        // report an update that wrote (and recorded) nothing.
        if (!changed)
            throw std::runtime_error("This donor no longer exists.");
    });
}

QString EditDonorDialog::logAction() const
{
    return QStringLiteral("Edit Donor");
}

// Uses the names just entered, so a renamed donor is logged under the new name.
QString EditDonorDialog::logDetails(const DonorFormValues &values) const
{
    return QStringLiteral("Updated donor: %1 %2").arg(values.firstName.trimmed(), values.lastName.trimmed());
}

QString EditDonorDialog::successMessage() const
{
    return QStringLiteral("Donor updated successfully.");
}

} // namespace qf
