#pragma once

#include "ui/pages/expenses/expense_dialog.h"

namespace qf {

// Records a new expense against one fund.
class AddExpenseDialog final : public ExpenseDialog
{
    Q_OBJECT
public:
    explicit AddExpenseDialog(int fiscalYear, QWidget *parent = nullptr);
};

} // namespace qf
