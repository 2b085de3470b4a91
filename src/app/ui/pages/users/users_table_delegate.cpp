/*
 * Paints the name column of the accounts list and supplies its row actions with their icons, hints
 * and keys. Other columns go straight to the base delegate; the name column first gets an icon,
 * then the base paints the text in the space left. What is special about the primary account is
 * read from the model through PrimaryRole.
 */
#include "ui/pages/users/users_table_delegate.h"

#include "ui/kit/badge.h"
#include "ui/pages/users/users_table_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QPainter>

namespace qf {

namespace {

constexpr int kIcon = 22;
constexpr int kIconGap = 10;

} // namespace

UsersTableDelegate::UsersTableDelegate(QObject *parent)
    : RowActionsDelegate(
          {
              {ToggleActive, QStringLiteral("toggle_on"), QStringLiteral("Enable or disable user"),
               colors::success, Qt::Key_Space, true},
              {Edit, QStringLiteral("edit"), QStringLiteral("Edit user"), colors::accent, Qt::Key_F2},
              {Delete, QStringLiteral("delete"), QStringLiteral("Delete user"), colors::error,
               Qt::Key_Delete},
          },
          UsersTableModel::Actions, Edit, parent)
{}

QString UsersTableDelegate::disabledReason(const QModelIndex &index, int actionId) const
{
    // The index may belong to another column, and the model answers PrimaryRole in the Name column
    // alone, hence the sibling.
    if (actionId == Delete &&
        index.siblingAtColumn(UsersTableModel::Name).data(UsersTableModel::PrimaryRole).toBool())
        return QStringLiteral("Primary Administrator cannot be deleted");
    return {};
}

void UsersTableDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index, const QRect &content) const
{
    if (index.column() != UsersTableModel::Name) {
        RowActionsDelegate::paintCell(painter, option, index, content);
        return;
    }
    const bool primary = index.data(UsersTableModel::PrimaryRole).toBool();
    const QRect iconRect(content.left(), content.center().y() - kIcon / 2, kIcon, kIcon);
    Icons::icon(primary ? QStringLiteral("admin_panel_settings") : QStringLiteral("person"),
                primary ? QColor(0x25, 0x63, 0xEB) : colors::textSecondary, kIcon)
        .paint(painter, iconRect);
    QRect texts = content;
    // QRect::right() is left + width - 1: with content starting at 0 the icon ends at 21 and the
    // text starts at 31.
    texts.setLeft(iconRect.right() + kIconGap);
    if (!primary) {
        RowActionsDelegate::paintCell(painter, option, index, texts);
        return;
    }
    const QString badge = QStringLiteral("Primary");
    const QSize badgeSize = Badge::sizeFor(badge);
    const QFontMetrics nameMetrics(AppTheme::font(14, QFont::DemiBold));
    // A long name stops pushing the badge to the right: with 300 pixels for text and a 60 pixel
    // badge, the width is capped at 232. In a very narrow column this goes negative, which the
    // qMax below turns into 0.
    const int nameWidth =
        qMin(nameMetrics.horizontalAdvance(index.data().toString()), texts.width() - badgeSize.width() - 8);
    QRect nameArea = texts;
    nameArea.setWidth(qMax(0, nameWidth + 2));
    RowActionsDelegate::paintCell(painter, option, index, texts);
    // The cell holds two lines, name over e-mail, so half a line above the middle puts the badge
    // beside the name.
    const int firstLineCentre = texts.center().y() - nameMetrics.height() / 2;
    Badge::paint(painter, QPoint(nameArea.right() + 8, firstLineCentre - badgeSize.height() / 2), badge,
                 BadgeTone::Blue);
}

} // namespace qf
