#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/donations/donations_page_model.h"

class QPushButton;

namespace qf {

class AddDonationDialog;
class AppDropdown;
class DonationsTableModel;
class EditDonationDialog;
class FilterBar;
class ListCard;
class QuestionDialog;
class RowActionsDelegate;

// The donations of the selected fiscal year: four figures, the filters, the
// paged table with edit and delete, and the add dialogs. A live view over the
// year's donations and the categories.
class DonationsPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { CountCard, AmountCard, CashCard, CheckCard };
    enum Action { EditAction, DeleteAction };
    enum Filter { PeriodFilter, MethodFilter, CategoryFilter, FundFilter };

    explicit DonationsPage(int fiscalYear, QWidget *parent = nullptr);

    const DonationsPageModel &model() const { return m_model; }
    ListCard *list() const { return m_list; }

    AddDonationDialog *openAddDialog(bool special);
    EditDonationDialog *openEditDialog(const Donation &donation);
    // A deposited donation is refused with a message; any other is asked about first.
    void requestDelete(const DonationWithDonor &row);

private:
    void buildToolbar();
    void render();
    void onRowAction(int row, int action);
    QuestionDialog *confirmDelete(const DonationWithDonor &row);
    void deleteDonation(const DonationWithDonor &row);

    int m_year;
    DonationsPageModel m_model;
    FilterBar *m_filters = nullptr;
    ListCard *m_list = nullptr;
    DonationsTableModel *m_tableModel = nullptr;
    RowActionsDelegate *m_delegate = nullptr;
};

} // namespace qf
