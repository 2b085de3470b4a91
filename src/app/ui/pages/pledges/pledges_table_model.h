#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/pages/pledges/pledges_page_model.h"

namespace qf {

class PledgesTableModel final : public DisplayTableModel<PledgeRow>
{
    Q_OBJECT
public:
    enum Column {
        DonorColumn,
        FundColumn,
        PledgedColumn,
        GivenColumn,
        RemainingColumn,
        ProgressColumn,
        StatusColumn,
        ActionsColumn
    };
    enum Role { FractionRole = FirstCustomRole }; // double 0..1: the progress bar
    static const QList<TableColumn> &tableColumns();
    explicit PledgesTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const PledgeRow &row, int column, int role) const override;
};

// Draws the progress column as a bar with its percentage.
class PledgesTableDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    using RowActionsDelegate::RowActionsDelegate;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRect &content) const override;
};

} // namespace qf
