#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/expenses/expenses_page_model.h"

namespace qf {

// The expenses table over the page model's formatted rows.
class ExpensesTableModel final : public DisplayTableModel<ExpenseRowDisplay>
{
    Q_OBJECT
public:
    enum Column { ExpenseColumn, ReferenceColumn, DepositColumn, AmountColumn, ActionsColumn };

    explicit ExpensesTableModel(QObject *parent = nullptr);

    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const ExpenseRowDisplay &row, int column, int role) const override;
};

} // namespace qf
