#pragma once

#include <QStyledItemDelegate>

namespace qf {

// Paints a log entry: a history icon, the "module · action" line, the grey
// author line and, when there are details, a lighter third line; the date
// on the right.
class ActivityLogDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 74;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace qf
