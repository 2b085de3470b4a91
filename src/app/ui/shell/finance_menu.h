#pragma once

#include "ui/kit/menu_item_data.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qf {

// The pages of the shell's menu, named for what they are: the code finds a
// page by its id, never by the words of its menu entry.
enum class PageId {
    Dashboard,
    Donors,
    Donations,
    Receipts,
    Statements,
    Reports,
    Categories,
    BankDeposits,
    Expenses,
    Funds,
    Budget,
    Pledges,
    Import,
    Users,
    ActivityLog,
    Backups,
    Settings,
};

// One menu entry: its label and icon, the page it opens and the roles that
// may open it (see user_roles.h). An entry that lists no roles is open to
// everyone, an unknown role and nobody signed in included.
struct FinanceMenuPage : MenuItemData {
    PageId id = PageId::Dashboard;
    QStringList roles;

    // Role names are compared exactly: "treasurer" is not "Treasurer".
    bool allows(const QString &role) const { return roles.isEmpty() || roles.contains(role); }

    friend bool operator==(const FinanceMenuPage &, const FinanceMenuPage &) = default;
};

// The shell's menu: one table of every entry, in menu order.
class FinanceMenu final
{
public:
    static const QList<FinanceMenuPage> &allEntries();
    // The entries role may open, in menu order.
    static QList<FinanceMenuPage> allowedEntries(const QString &role);
};

} // namespace qf
