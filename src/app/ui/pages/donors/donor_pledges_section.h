#pragma once

#include "data/database/rows.h"
#include "data/stores/pledge_store.h"
#include "ui/kit/base_card.h"
#include "ui/pages/donors/donor_pledges_table_model.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace qf {

class EmptyState;
class FirstDeliveryGate;
class PledgeDialog;
class QuestionDialog;

// The profile's "Pledges" card: the donor's pledges of the fiscal year with
// what they have given so far, read live; add, edit and delete as on the
// Pledges page, always for this donor.
class DonorPledgesSection final : public BaseCard
{
    Q_OBJECT
public:
    enum Action { EditAction, DeleteAction };

    DonorPledgesSection(const Donor &donor, int fiscalYear, QWidget *parent = nullptr);

    int fiscalYear() const { return m_fiscalYear; }
    DonorPledgesTableModel *tableModel() const { return m_model; }
    QTableView *table() const { return m_table; }
    QPushButton *addButton() const { return m_add; }
    QString recordsText() const;
    EmptyState *emptyState() const { return m_empty; }
    EmptyState *errorState() const { return m_error; }
    // Until the pledges and funds have been read once.
    bool isLoading() const;
    bool isShowingError() const;

    PledgeDialog *openAddDialog();
    PledgeDialog *openEditDialog(const Pledge &pledge);
    QuestionDialog *confirmDelete(const PledgeProgress &pledge);

private:
    enum Slot { TableSlot, EmptySlot, ErrorSlot, LoadingSlot };

    PledgeDialog *openDialog(std::optional<Pledge> pledge);
    void triggerRowAction(int row, int action);
    void render();

    Donor m_donor;
    int m_fiscalYear;
    QStringList m_funds;
    QString m_errorText;
    FirstDeliveryGate *m_firstDelivery = nullptr;
    QLabel *m_records = nullptr;
    QPushButton *m_add = nullptr;
    QStackedWidget *m_stack = nullptr;
    QTableView *m_table = nullptr;
    DonorPledgesTableModel *m_model = nullptr;
    EmptyState *m_empty = nullptr;
    EmptyState *m_error = nullptr;
};

} // namespace qf
