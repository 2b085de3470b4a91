#pragma once

#include "data/database/rows.h"
#include "documents/reports/report_export_service.h"
#include "ui/kit/page_scaffold.h"
#include "ui/pages/pledges/pledges_page_model.h"

namespace qf {

class AppDropdown;
class FilterBar;
class ListCard;
class PledgesTableModel;

// Every pledge of the fiscal year with what its donor has given so far,
// filtered by fund and status; add, edit and delete.
class PledgesPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { PledgedCard, GivenCard, RemainingCard, MetCard };
    enum Action { EditAction, DeleteAction };

    PledgesPage(int fiscalYear, QWidget *parent = nullptr);

    const PledgesView &view() const { return m_view; }
    PledgesTableModel *tableModel() const { return m_model; }
    ListCard *listCard() const { return m_list; }
    AppDropdown *fundFilter() const;
    AppDropdown *statusFilter() const;
    void setFilters(const QString &fund, const QString &status);

    void openAddDialog();
    void openEditDialog(const Pledge &pledge);
    void confirmDelete(const PledgeProgress &pledge);

    // Writes the year's pledge report into the Reports folder, then records it.
    void exportReport(ReportFormat format);

private:
    void refresh();
    void triggerRowAction(int row, int action);

    int m_fiscalYear;
    QList<PledgeProgress> m_pledges;
    QList<Donor> m_donors;
    QStringList m_funds;
    PledgesView m_view;
    ListCard *m_list;
    PledgesTableModel *m_model;
    enum Filter { FundFilter, StatusFilter };
    FilterBar *m_filters;
    QString m_fundValue = QStringLiteral("All");
    QString m_statusValue = QStringLiteral("All");
};

} // namespace qf
