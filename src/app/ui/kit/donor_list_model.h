#pragma once

#include "data/database/rows.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <optional>

namespace qf {

// The matching donors of the donor dialog, one row each.
class DonorListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { DisplayNameRole = Qt::UserRole + 1, InitialsRole, DetailsRole, SelectedRole };

    explicit DonorListModel(std::optional<RowId> selectedId, QObject *parent = nullptr);

    void setDonors(QList<Donor> donors);
    const QList<Donor> &donors() const { return m_donors; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Donor> m_donors;
    std::optional<RowId> m_selectedId;
};

// Paints a donor row: initials badge, name, details line, check mark.
class DonorRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace qf
