/*
 * Passes std::nullopt as the gift to edit, which puts DonationDialog in add mode.
 */
#include "ui/pages/donations/add_donation_dialog.h"

namespace qf {

AddDonationDialog::AddDonationDialog(bool special, int fiscalYear, QWidget *parent)
    : DonationDialog(special, fiscalYear, std::nullopt, parent)
{}

} // namespace qf
