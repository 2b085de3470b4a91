/*
 * Opens the shared expense dialog without an expense, which selects adding.
 */
#include "ui/pages/expenses/add_expense_dialog.h"

namespace qf {

AddExpenseDialog::AddExpenseDialog(int fiscalYear, QWidget *parent)
    : ExpenseDialog(fiscalYear, std::nullopt, parent)
{}

} // namespace qf
