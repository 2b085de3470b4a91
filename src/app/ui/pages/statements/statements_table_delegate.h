#pragma once

#include "ui/kit/row_actions_delegate.h"

namespace qf {

// The statements list's painter: the first row button is the row's
// "detailed" switch, drawn ticked while it is on, and the eye button's
// tooltip names the statement it opens.
class StatementsTableDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    using RowActionsDelegate::RowActionsDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QString actionToolTip(const QModelIndex &index, int actionIndex) const override;
};

} // namespace qf
