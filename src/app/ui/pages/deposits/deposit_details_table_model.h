#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/deposits/deposit_details_model.h"

#include <QColor>

namespace qf {

// A table of the deposit details (donations or cash expenses): the row's
// texts, then the amount in the table's colour.
class DepositDetailsTableModel final : public DisplayTableModel<DepositDetailsRow>
{
    Q_OBJECT
public:
    DepositDetailsTableModel(QList<TableColumn> columns, QColor amountColor, QObject *parent = nullptr);

    // Donor (3), Fund, Method, Date, Amount (2 each).
    static QList<TableColumn> donationColumns();
    // Payee (3), Fund, Category, Date, Amount (2 each).
    static QList<TableColumn> expenseColumns();

protected:
    QVariant cell(const DepositDetailsRow &row, int column, int role) const override;

private:
    QColor m_amountColor;
};

} // namespace qf
