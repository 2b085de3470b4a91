#pragma once

#include "ui/kit/row_actions_delegate.h"

namespace qf {

// The funds list's painter: the balance cell holds three lines (income,
// expenses, balance) with the balance green or red, and the negative pill.
class FundsTableDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    using RowActionsDelegate::RowActionsDelegate;

    static constexpr int kRowHeight = 88;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRect &content) const override;
};

} // namespace qf
