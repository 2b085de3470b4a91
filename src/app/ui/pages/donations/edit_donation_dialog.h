#pragma once

#include "ui/pages/donations/donation_dialog.h"

namespace qf {

// Changes a recorded donation; a special one stays special and an ordinary
// one ordinary.
class EditDonationDialog final : public DonationDialog
{
    Q_OBJECT
public:
    EditDonationDialog(const Donation &donation, int fiscalYear, QWidget *parent = nullptr);
};

} // namespace qf
