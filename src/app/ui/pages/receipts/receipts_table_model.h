/*
 * Declares the receipts table's columns and the hook that supplies their cell values.
 */
#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/receipts/receipts_page_model.h"

namespace qf {

// The receipts table over the page model's formatted rows.
class ReceiptsTableModel final : public DisplayTableModel<ReceiptRowDisplay>
{
    Q_OBJECT
public:
    // Values double as column indexes, so a new column needs the same position here and in
    // tableColumns(), plus a case in cell().
    enum Column {
        DonorColumn,
        AmountColumn,
        CategoryColumn,
        FundColumn,
        DateColumn,
        StatusColumn,
        ActionsColumn
    };

    explicit ReceiptsTableModel(QObject *parent = nullptr);

    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const ReceiptRowDisplay &row, int column, int role) const override;
};

} // namespace qf
