#pragma once

#include "ui/kit/export_bar.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/expenses/expenses_page_model.h"

class QLabel;
class QStackedWidget;

namespace qf {

class AddExpenseDialog;
class EditExpenseDialog;
class ExpensesTableModel;
class FilterBar;
class FundBalancePanel;
class ListCard;
class QuestionDialog;
class RowActionsDelegate;

// The expenses of the selected fiscal year: the fund balance panel, the
// filters, the paged list with edit and delete, the exports of the filtered
// list and the add dialog. A live view over the funds, the year's donation
// totals per fund, the active expense categories and the year's expenses.
class ExpensesPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Action { EditAction, DeleteAction };
    enum Slot { LoadingSlot, EmptySlot, ContentSlot };
    enum Filter { PeriodFilter, CategoryFilter, MethodFilter };

    explicit ExpensesPage(int fiscalYear, QWidget *parent = nullptr);

    const ExpensesPageModel &model() const { return m_model; }
    FundBalancePanel *panel() const { return m_panel; }
    ListCard *list() const { return m_list; }
    int shownSlot() const;

    AddExpenseDialog *openAddDialog();
    EditExpenseDialog *openEditDialog(const Expense &expense);
    // An expense in a bank deposit is refused with a message; any other is asked about first.
    void requestDelete(const Expense &expense);

private:
    QWidget *buildEmptyState();
    QWidget *buildFilters();
    ExportBar *buildExports(QWidget *parent);
    ExportBar::Started exportExpenses(ReportFormat format);
    void subscribe();
    void render();
    void onRowAction(int row, int action);
    QuestionDialog *confirmDelete(const Expense &expense);
    void deleteExpense(const Expense &expense);
    void showFailure(const QString &what, const QString &message);
    void showLoadError(const QString &text);

    int m_year;
    ExpensesPageModel m_model;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_emptyTitle = nullptr;
    FundBalancePanel *m_panel = nullptr;
    FilterBar *m_filters = nullptr;
    QLabel *m_countText = nullptr;
    ExportBar *m_exports = nullptr;
    ListCard *m_list = nullptr;
    ExpensesTableModel *m_tableModel = nullptr;
    RowActionsDelegate *m_delegate = nullptr;
};

} // namespace qf
