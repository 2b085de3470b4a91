/*
 * Paints the balance cell of the funds table as three lines of text, with a warning pill below
 * them when the balance is negative; the other columns go to the base delegate. Texts and sign
 * come ready from the model's roles, so nothing is computed here but the layout.
 */
#include "ui/pages/funds/funds_table_delegate.h"

#include "ui/kit/badge.h"
#include "ui/pages/funds/funds_table_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QPainter>

namespace qf {

void FundsTableDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index, const QRect &content) const
{
    if (index.column() != FundsTableModel::BalanceColumn) {
        RowActionsDelegate::paintCell(painter, option, index, content);
        return;
    }
    const QStringList lines = index.data(FundsTableModel::BalanceLinesRole).toStringList();
    const bool negative = index.data(FundsTableModel::NegativeRole).toBool();
    // The drawing below reads exactly three lines; anything else leaves the cell blank.
    if (lines.size() != 3)
        return;
    const QString pill = QString::fromUtf8(FundsPageModel::kNegativePill);
    const int lineHeight = 18;
    const int pillHeight = negative ? Badge::sizeFor(pill).height() + 4 : 0;
    // Centres the whole block: three lines take 54 pixels, so without a pill the text starts 27
    // above the centre. A pill adds its height and its gap of 4.
    int y = content.center().y() - (3 * lineHeight + pillHeight) / 2;
    painter->save();
    for (int i = 0; i < 3; ++i) {
        const bool balanceLine = i == 2;
        painter->setFont(AppTheme::font(13, balanceLine ? QFont::DemiBold : QFont::Normal));
        painter->setPen(balanceLine ? (negative ? colors::error : colors::success) : colors::textSecondary);
        const QRect line(content.left(), y, content.width(), lineHeight);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(lines.at(i), Qt::ElideRight, line.width()));
        y += lineHeight;
    }
    painter->restore();
    // After the loop y is the bottom of the third line; the 4 is the gap already counted in
    // pillHeight.
    if (negative)
        Badge::paint(painter, QPoint(content.left(), y + 4), pill, BadgeTone::Red);
}

} // namespace qf
