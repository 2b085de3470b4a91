#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/donations/donations_page_model.h"

namespace qf {

// The donations table over the page model's formatted rows.
class DonationsTableModel final : public DisplayTableModel<DonationRowDisplay>
{
    Q_OBJECT
public:
    enum Column {
        DonorColumn,
        CategoryColumn,
        FundColumn,
        MethodColumn,
        DateColumn,
        AmountColumn,
        ActionsColumn
    };

    explicit DonationsTableModel(QObject *parent = nullptr);

    static QList<TableColumn> tableColumns();
    // The Amount header sits right, over its right-aligned figures.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    QVariant cell(const DonationRowDisplay &row, int column, int role) const override;
};

} // namespace qf
