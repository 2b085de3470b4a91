#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/funds/funds_page_model.h"

namespace qf {

// The funds list: one row per fund with its year's figures.
class FundsTableModel final : public DisplayTableModel<FundRow>
{
    Q_OBJECT
public:
    enum Column { FundColumn, BalanceColumn, AccountColumn, StatusColumn, ActionsColumn };
    enum Role {
        BalanceLinesRole = FirstCustomRole, // QStringList: income, expenses, balance
        NegativeRole,                       // bool: the balance is below zero
    };

    static const QList<TableColumn> &tableColumns();

    explicit FundsTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const FundRow &row, int column, int role) const override;
};

} // namespace qf
