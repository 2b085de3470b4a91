#pragma once

#include "ui/pages/donors/donor_dialog.h"

namespace qf {

// Changes one donor; its id and creation date are kept, and the duplicate
// check ignores the donor itself.
class EditDonorDialog final : public DonorDialog
{
    Q_OBJECT
public:
    explicit EditDonorDialog(const Donor &donor, QWidget *parent = nullptr);

    const Donor &donor() const { return m_donor; }

protected:
    QFuture<void> writeDonor(const DonorFormValues &values, const ActivityLogsCompanion &entry) override;
    QString logAction() const override;
    QString logDetails(const DonorFormValues &values) const override;
    QString successMessage() const override;

private:
    Donor m_donor;
};

} // namespace qf
