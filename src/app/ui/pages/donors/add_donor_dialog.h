#pragma once

#include "ui/pages/donors/donor_dialog.h"

namespace qf {

// Creates a donor: empty form, all three options on.
class AddDonorDialog final : public DonorDialog
{
    Q_OBJECT
public:
    explicit AddDonorDialog(QWidget *parent = nullptr);

protected:
    QFuture<void> writeDonor(const DonorFormValues &values, const ActivityLogsCompanion &entry) override;
    QString logAction() const override;
    QString logDetails(const DonorFormValues &values) const override;
    QString successMessage() const override;
};

} // namespace qf
