#pragma once

#include "data/stores/pledge_store.h"
#include "ui/kit/badge.h"
#include "ui/kit/display_table_model.h"
#include "ui/kit/pledge_look.h"
#include "ui/kit/row_actions_delegate.h"

#include <QList>
#include <QString>

namespace qf {

// One of the donor's pledges as the profile lists it.
struct DonorPledgeRow : PledgeFigures {
    RowId id = 0; // the pledge's
    PledgeProgress progress;
    QString fundText;
    QString frequencyText; // a second line under the fund, may be empty
};

// The donor's own pledges out of the year's, in the order delivered.
QList<DonorPledgeRow> donorPledgeRows(const QList<PledgeProgress> &pledges, RowId donorId);

class DonorPledgesTableModel final : public DisplayTableModel<DonorPledgeRow>
{
    Q_OBJECT
public:
    enum Column {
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
    explicit DonorPledgesTableModel(QObject *parent = nullptr);

protected:
    QVariant cell(const DonorPledgeRow &row, int column, int role) const override;
};

// Draws the progress column as a bar with its percentage.
class DonorPledgesTableDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    using RowActionsDelegate::RowActionsDelegate;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRect &content) const override;
};

} // namespace qf
