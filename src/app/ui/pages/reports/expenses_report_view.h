#pragma once

#include "ui/kit/export_bar.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/reports/expenses_report_model.h"

namespace qf {

class AppDropdown;
class ChartCard;
class ExpenseReportTableModel;
class ListCard;
class RowActionsDelegate;
class ReportBreakdownCard;

// The "Expenses" tab of the reports page: the fiscal year's expenses
// filtered by period, fund, category and method, their totals, breakdowns
// and charts, the first hundred rows, and the exports of every filtered row.
class ExpensesReportsPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { TotalCard, CountCard, AverageCard, LargestCard };

    explicit ExpensesReportsPage(int fiscalYear, QWidget *parent = nullptr);

    const ExpensesReportModel &model() const { return m_model; }
    ExportBar *exportBar() const { return m_exports; }

private:
    QWidget *buildFilters();
    ExportBar::Started exportRows(ReportFormat format) const;
    void render();

    ExpensesReportModel m_model;
    ExportBar *m_exports = nullptr;
    AppDropdown *m_period = nullptr;
    AppDropdown *m_fund = nullptr;
    AppDropdown *m_category = nullptr;
    AppDropdown *m_method = nullptr;
    ReportBreakdownCard *m_funds = nullptr;
    ReportBreakdownCard *m_categories = nullptr;
    ReportBreakdownCard *m_methods = nullptr;
    ChartCard *m_monthChart = nullptr;
    ChartCard *m_categoryChart = nullptr;
    ListCard *m_list = nullptr;
    RowActionsDelegate *m_delegate = nullptr;
    ExpenseReportTableModel *m_table = nullptr;
};

} // namespace qf
