#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/deposits/bank_deposits_page_model.h"

namespace qf {

// The undeposited donations over the page model's formatted rows.
class UndepositedDonationsTableModel final : public DisplayTableModel<UndepositedRowDisplay>
{
    Q_OBJECT
public:
    enum Column {
        BoxColumn,
        DonorColumn,
        CategoryColumn,
        FundColumn,
        MethodColumn,
        DateColumn,
        AmountColumn
    };

    explicit UndepositedDonationsTableModel(QObject *parent = nullptr);
    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const UndepositedRowDisplay &row, int column, int role) const override;
};

// The cash expenses that can be taken out of the deposit.
class CashExpensesTableModel final : public DisplayTableModel<CashExpenseRowDisplay>
{
    Q_OBJECT
public:
    enum Column { BoxColumn, PayeeColumn, FundColumn, CategoryColumn, DateColumn, AmountColumn };

    explicit CashExpensesTableModel(QObject *parent = nullptr);
    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const CashExpenseRowDisplay &row, int column, int role) const override;
};

// The deposits of the year with their export state and row buttons.
class DepositHistoryTableModel final : public DisplayTableModel<DepositRowDisplay>
{
    Q_OBJECT
public:
    enum Column { DateColumn, AccountColumn, DescriptionColumn, TotalColumn, StatusColumn, ActionsColumn };

    explicit DepositHistoryTableModel(QObject *parent = nullptr);
    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const DepositRowDisplay &row, int column, int role) const override;
};

} // namespace qf
