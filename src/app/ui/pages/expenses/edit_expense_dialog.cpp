/*
 * Passes the expense to the shared dialog, whose editing mode follows from it.
 */
#include "ui/pages/expenses/edit_expense_dialog.h"

namespace qf {

EditExpenseDialog::EditExpenseDialog(const Expense &expense, int fiscalYear, QWidget *parent)
    : ExpenseDialog(fiscalYear, expense, parent)
{}

} // namespace qf
