/*
 * Declares two read-only table models that differ in row type and column order. Both pass their
 * tableColumns to the base constructor and override cell to supply the content.
 */
#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/reports/donations_report_model.h"
#include "ui/pages/reports/expenses_report_model.h"

namespace qf {

// The filtered donations list over the report model's formatted rows.
class DonationReportTableModel final : public DisplayTableModel<DonationReportRow>
{
    Q_OBJECT
public:
    // Values count from 0 in the order of tableColumns; moving one means moving its title too.
    enum Column { DonorColumn, CategoryColumn, FundColumn, MethodColumn, DateColumn, AmountColumn };

    explicit DonationReportTableModel(QObject *parent = nullptr);
    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const DonationReportRow &row, int column, int role) const override;
};

// The first hundred filtered expenses.
class ExpenseReportTableModel final : public DisplayTableModel<ExpenseReportRow>
{
    Q_OBJECT
public:
    // Same rule as above, but with fund before category.
    enum Column { PayeeColumn, FundColumn, CategoryColumn, MethodColumn, DateColumn, AmountColumn };

    explicit ExpenseReportTableModel(QObject *parent = nullptr);
    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const ExpenseReportRow &row, int column, int role) const override;
};

} // namespace qf
