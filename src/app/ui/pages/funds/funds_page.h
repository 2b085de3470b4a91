#pragma once

#include "data/database/rows.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/funds/funds_page_model.h"

template <typename T> class QList;

namespace qf {

template <typename T> class LiveQuery;
class FundsTableDelegate;
class FundsTableModel;
class ListCard;

// The funds of the church with the selected fiscal year's income, expenses
// and balance per fund; add, edit, switch on or off, and delete.
class FundsPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { TotalCard, ActiveCard, InactiveCard, MappedCard };
    enum Action { ToggleAction, EditAction, DeleteAction };

    explicit FundsPage(int fiscalYear, QWidget *parent = nullptr);

    FundsTableModel *tableModel() const { return m_model; }
    ListCard *listCard() const { return m_list; }
    const FundsView &view() const { return m_view; }

    void openAddDialog();
    void openEditDialog(const Fund &fund);
    void toggleActive(const Fund &fund);
    void confirmDelete(const Fund &fund);

private:
    void showBalances(const QList<FundBalance> &balances);
    void triggerRowAction(int row, int action);
    void deleteFund(const Fund &fund);

    int m_fiscalYear;
    FundsView m_view;
    ListCard *m_list;
    FundsTableModel *m_model;
    FundsTableDelegate *m_delegate;
};

} // namespace qf
