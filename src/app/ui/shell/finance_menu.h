#pragma once

#include "ui/kit/menu_item_data.h"

#include <QList>
#include <QString>

namespace qf {

// The shell's menu entries and which of them each role may open.
class FinanceMenu final
{
public:
    // Every entry, in menu order.
    static const QList<MenuItemData> &allEntries();
    // The entries role may open, in menu order. Role names are compared
    // exactly; an unknown role (or "Unknown Role", no user) gets the dashboard.
    static QList<MenuItemData> allowedEntries(const QString &role);
};

} // namespace qf
