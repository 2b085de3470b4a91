#pragma once

#include "ui/kit/export_bar.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/reports/donations_report_model.h"

class QToolButton;

namespace qf {

class AppDropdown;
class AppPagination;
class ChartCard;
class DonationReportTableModel;
class DonorPicker;
class ListCard;
class RowActionsDelegate;
class ReportBreakdownCard;

// The "Donations" tab of the reports page: the fiscal year's donations
// filtered by period, category, method, fund, type and donor, their totals,
// breakdowns and charts, the paged list, and the exports of every filtered row.
class DonationsReportView final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { IncomeCard, CountCard, DonorsCard, SpecialCard };

    explicit DonationsReportView(int fiscalYear, QWidget *parent = nullptr);

    const DonationsReportModel &model() const { return m_model; }
    DonationsReportModel &model() { return m_model; }
    ExportBar *exportBar() const { return m_exports; }
    // Redraws after a change made to the model directly.
    void render();

private:
    QWidget *buildFilters();
    ExportBar::Started exportRows(ReportFormat format) const;

    DonationsReportModel m_model;
    ExportBar *m_exports = nullptr;
    DonorPicker *m_donor = nullptr;
    QToolButton *m_clearDonor = nullptr;
    AppDropdown *m_period = nullptr;
    AppDropdown *m_category = nullptr;
    AppDropdown *m_method = nullptr;
    AppDropdown *m_fund = nullptr;
    AppDropdown *m_type = nullptr;
    ReportBreakdownCard *m_methods = nullptr;
    ReportBreakdownCard *m_categories = nullptr;
    ReportBreakdownCard *m_funds = nullptr;
    ChartCard *m_monthChart = nullptr;
    ChartCard *m_fundChart = nullptr;
    ListCard *m_list = nullptr;
    RowActionsDelegate *m_delegate = nullptr;
    DonationReportTableModel *m_table = nullptr;
    AppPagination *m_pagination = nullptr;
};

} // namespace qf
