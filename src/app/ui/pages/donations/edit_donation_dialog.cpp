/*
 * Hands a recorded donation to the shared dialog and takes the special flag from the record
 * itself.
 */
#include "ui/pages/donations/edit_donation_dialog.h"

namespace qf {

EditDonationDialog::EditDonationDialog(const Donation &donation, int fiscalYear, QWidget *parent)
    : DonationDialog(donation.isSpecialDonation, fiscalYear, donation, parent)
{}

} // namespace qf
