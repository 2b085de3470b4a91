#pragma once

#include "ui/kit/display_table_model.h"
#include "ui/kit/row_actions_delegate.h"

namespace qf {

// The deposits page's lists drawn the program's way, plus two things of
// their own: a tick box column (clicked, Space, Enter or a double click all
// tick or untick the row, through the delegate's main action) and amounts
// in their own colour (Qt::ForegroundRole), names in semi-bold (StrongRole).
class DepositTableDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    static constexpr int kBoxColumnWidth = 52;
    enum Role { StrongRole = DisplayTableModelBase::FirstCustomRole };

    // boxColumn: the tick box column, or -1; actionsColumn: the row buttons' column, or -1.
    DepositTableDelegate(QList<RowAction> actions, int boxColumn, int actionsColumn, int mainActionId,
                         QObject *parent = nullptr);

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Paints a tick box (also used for the select-all box over the table).
    static void paintBox(QPainter *painter, const QRect &box, bool checked);

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRect &content) const override;

private:
    int m_boxColumn;
    int m_mainActionId;
};

} // namespace qf
