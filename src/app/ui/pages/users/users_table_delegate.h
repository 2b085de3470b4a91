#pragma once

#include "ui/kit/row_actions_delegate.h"

namespace qf {

// The accounts list's painting: a person icon (a blue shield for the Primary
// Administrator) before the name, and the "Primary" badge after it.
class UsersTableDelegate final : public RowActionsDelegate
{
    Q_OBJECT
public:
    enum Action { ToggleActive = 1, Edit, Delete };

    explicit UsersTableDelegate(QObject *parent = nullptr);

    // The Primary Administrator's delete button is greyed and says why.
    QString disabledReason(const QModelIndex &index, int actionId) const override;

protected:
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRect &content) const override;
};

} // namespace qf
