#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/pages/statements/statements_page_model.h"

namespace qf {

// The statements table over the page model's formatted rows.
class StatementsTableModel final : public DisplayTableModel<StatementRowDisplay>
{
    Q_OBJECT
public:
    enum Column {
        DonorColumn,
        DonationsColumn,
        CategoryColumn,
        FundColumn,
        TotalColumn,
        YearColumn,
        ActionsColumn
    };
    // True when the row's statement is the detailed one (actions column).
    static constexpr int DetailedRole = FirstCustomRole;

    explicit StatementsTableModel(QObject *parent = nullptr);

    static QList<TableColumn> tableColumns();

protected:
    QVariant cell(const StatementRowDisplay &row, int column, int role) const override;
};

} // namespace qf
