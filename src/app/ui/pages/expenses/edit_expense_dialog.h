#pragma once

#include "ui/pages/expenses/expense_dialog.h"

namespace qf {

// Changes a recorded expense; one in a bank deposit keeps its amount, fund and method.
class EditExpenseDialog final : public ExpenseDialog
{
    Q_OBJECT
public:
    EditExpenseDialog(const Expense &expense, int fiscalYear, QWidget *parent = nullptr);
};

} // namespace qf
