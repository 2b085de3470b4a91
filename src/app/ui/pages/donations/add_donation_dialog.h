#pragma once

#include "ui/pages/donations/donation_dialog.h"

namespace qf {

// Records a new donation, or with `special` a collective special offering
// against the reserved special donor.
class AddDonationDialog final : public DonationDialog
{
    Q_OBJECT
public:
    AddDonationDialog(bool special, int fiscalYear, QWidget *parent = nullptr);
};

} // namespace qf
