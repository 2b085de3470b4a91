#pragma once

#include "data/stores/budget_store.h"
#include "documents/reports/report_export_service.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/budget/budget_dialogs.h"
#include "ui/pages/budget/budget_page_model.h"

namespace qf {

class AppDropdown;
class ChartCard;
class ExportBar;
class BudgetActualTableModel;
class BudgetLinesTableModel;
class ListCard;

// The approved budget of the fiscal year, line by line, and how the books
// stand against it for a chosen month and the year to date.
class BudgetPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { IncomeCard, ExpenseCard, NetCard, ActualCard };
    enum Action { EditAction, DeleteAction };

    BudgetPage(int fiscalYear, QWidget *parent = nullptr);

    const BudgetView &view() const { return m_view; }
    ListCard *linesCard() const { return m_lines; }
    ListCard *actualCard() const { return m_actual; }
    AppDropdown *monthField() const { return m_month; }
    ChartCard *chart() const { return m_chart; }
    BudgetLinesTableModel *linesModel() const { return m_linesModel; }
    BudgetActualTableModel *actualModel() const { return m_actualModel; }
    int month() const { return m_monthValue; }
    void setMonth(int month);

    void openAddDialog();
    void openEditDialog(const BudgetLine &line);
    void openCopyDialog();
    void confirmDelete(const BudgetLine &line);

    // Writes the Budget vs Actual report of the chosen month into the
    // Reports folder, then records it; as a click on its button does, so
    // nothing starts while that report is being written.
    void exportReport(ReportFormat format);
    // The Fund Balances report from 1 January to the end of the chosen month.
    void exportFundBalances(ReportFormat format);

private:
    void refresh();
    ExportBar *buildExports(int spacing, QWidget *parent);
    void triggerRowAction(int row, int action);

    int m_fiscalYear;
    int m_monthValue;
    QList<BudgetLine> m_lineList;
    BudgetActual m_actualFigures;
    BudgetChoices m_choices;
    QStringList m_allIncome, m_allExpense;
    BudgetView m_view;
    ListCard *m_lines;
    ListCard *m_actual;
    ChartCard *m_chart;
    AppDropdown *m_month;
    ExportBar *m_exports;
    BudgetLinesTableModel *m_linesModel;
    BudgetActualTableModel *m_actualModel;
};

} // namespace qf
