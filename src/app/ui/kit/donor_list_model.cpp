/*
 * Feeds a list view with donors and paints each of them as a row. The model formats texts on
 * demand from the donor list, and the delegate reads them back through the roles, so it never
 * touches a donor itself. Whether a details text exists decides both the row's height and how the
 * name is placed. The donor marked as selected is fixed when the model is built and is separate
 * from the view's current row.
 */
#include "ui/kit/donor_list_model.h"

#include "base/domain/donor_names.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QPainter>

namespace qf {
namespace {

// A missing text and one of blanks alone both come out empty, so callers need a single isEmpty()
// test.
QString trimmed(const OptionalText &text)
{
    return text ? text->trimmed() : QString();
}

// "Family: …", "Envelope #…" and the e-mail, each only when present.
QString detailsOf(const Donor &donor)
{
    QStringList parts;
    if (const QString family = trimmed(donor.familyName); !family.isEmpty())
        parts << QStringLiteral("Family: ") + family;
    if (const QString envelope = trimmed(donor.envelopeNumber); !envelope.isEmpty())
        parts << QStringLiteral("Envelope #") + envelope;
    if (const QString email = trimmed(donor.email); !email.isEmpty())
        parts << email;
    // Joining the collected parts puts separators between present values only: envelope 12 with a
    // blank e-mail and no family gives just "Envelope #12".
    return parts.join(QStringLiteral("  ·  "));
}

} // namespace

DonorListModel::DonorListModel(std::optional<RowId> selectedId, QObject *parent)
    : QAbstractListModel(parent)
    , m_selectedId(selectedId)
{}

void DonorListModel::setDonors(QList<Donor> donors)
{
    // A full reset makes the view drop its current row, so after a new search the arrow keys and
    // Enter start again from the first row.
    beginResetModel();
    m_donors = std::move(donors);
    endResetModel();
}

int DonorListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_donors.size());
}

QVariant DonorListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_donors.size())
        return {};
    const Donor &donor = m_donors.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case DisplayNameRole:
        return donorDisplayName(donor.firstName, donor.lastName);
    case InitialsRole:
        return donorInitials(donor.firstName, donor.lastName);
    case DetailsRole:
        return detailsOf(donor);
    case SelectedRole:
        // With no selected id this is false for every row, so no check mark is drawn.
        return m_selectedId && *m_selectedId == donor.id;
    default:
        return {};
    }
}

QSize DonorRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Must test the same role as paint(), which draws a second line exactly when this text is not
    // empty.
    const bool details = !index.data(DonorListModel::DetailsRole).toString().isEmpty();
    return {option.rect.width(), details ? 68 : 56};
}

void DonorRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const bool selected = index.data(DonorListModel::SelectedRole).toBool();
    // Keyboard focus lights a row the same way as the mouse does.
    const bool hovered = option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus);
    const QRect row = option.rect;
    // The view hands the same painter to the next row, so pen, brush, font and render hint are put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    if (hovered) {
        painter->fillRect(row, colors::pageBackground);
    }
    painter->setPen(QPen(colors::divider, 1));
    painter->drawLine(row.bottomLeft() + QPoint(20, 0), row.bottomRight() - QPoint(20, 0));

    const int badge = 40;
    const QRect badgeRect(row.left() + 20, row.center().y() - badge / 2, badge, badge);
    painter->setPen(Qt::NoPen);
    painter->setBrush(selected ? colors::accent : colors::accentSoft);
    painter->drawEllipse(badgeRect);
    painter->setPen(selected ? QColor(Qt::white) : colors::accentDark);
    painter->setFont(AppTheme::font(14, QFont::DemiBold));
    painter->drawText(badgeRect, Qt::AlignCenter, index.data(DonorListModel::InitialsRole).toString());

    // The text's right limit moves in to make room for the check mark: in a row 560 wide starting
    // at 0 it is 539, or 505 when selected (539 - 22 - 12).
    int right = row.right() - 20;
    if (selected) {
        const int check = 22;
        const QRect checkRect(right - check, row.center().y() - check / 2, check, check);
        painter->drawPixmap(checkRect, Icons::pixmap(QStringLiteral("check_circle"), colors::accent, check));
        right = checkRect.left() - 12;
    }

    const int left = badgeRect.right() + 14;
    const QString details = index.data(DonorListModel::DetailsRole).toString();
    const QFont nameFont = AppTheme::font(15, selected ? QFont::Bold : QFont::Medium);
    const QFont detailFont = AppTheme::font(13);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int detailHeight = details.isEmpty() ? 0 : QFontMetrics(detailFont).height() + 2;
    // Name and details are centred as one block. With a name 18 high and details of 16 + 2, the
    // block is 36 high and starts 18 above the centre; without details the name is centred alone.
    int y = row.center().y() - (nameHeight + detailHeight) / 2;

    painter->setFont(nameFont);
    painter->setPen(colors::textPrimary);
    const QRect nameRect(left, y, right - left, nameHeight);
    painter->drawText(
        nameRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont).elidedText(index.data(DonorListModel::DisplayNameRole).toString(),
                                          Qt::ElideRight, nameRect.width()));
    if (!details.isEmpty()) {
        y += nameHeight + 2;
        painter->setFont(detailFont);
        painter->setPen(colors::textSecondary);
        const QRect detailRect(left, y, right - left, detailHeight);
        painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(detailFont).elidedText(details, Qt::ElideRight, detailRect.width()));
    }
    painter->restore();
}

} // namespace qf
