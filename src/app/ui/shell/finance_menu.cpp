/*
 * Holds the table of menu entries with the roles that may open them, and filters it for one role.
 * The shell selects entries by their position in the filtered list, so the order here also decides
 * which entry each number shortcut opens.
 */
#include "ui/shell/finance_menu.h"

#include "base/domain/user_roles.h"

namespace qf {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<FinanceMenuPage> &FinanceMenu::allEntries()
{
    using namespace user_roles;
    // Left empty on purpose: allows() reads an empty role list as open to all.
    static const QStringList everyone;
    static const QStringList staff{admin(), treasurer(), dataEntry()};
    static const QStringList bookkeepers{admin(), treasurer()};
    static const QStringList administrators{admin()};
    static const QList<FinanceMenuPage> entries{
        {{QStringLiteral("Dashboard"), QStringLiteral("dashboard")}, PageId::Dashboard, everyone},
        {{QStringLiteral("Donors"), QStringLiteral("people")}, PageId::Donors, staff},
        {{QStringLiteral("Donations"), QStringLiteral("volunteer_activism")}, PageId::Donations, staff},
        {{QStringLiteral("Receipts"), QStringLiteral("receipt_long")}, PageId::Receipts, bookkeepers},
        {{QStringLiteral("Statements"), QStringLiteral("description")}, PageId::Statements, bookkeepers},
        {{QStringLiteral("Reports"), QStringLiteral("bar_chart")}, PageId::Reports, bookkeepers},
        {{QStringLiteral("Categories"), QStringLiteral("category")}, PageId::Categories, bookkeepers},
        {{QStringLiteral("Bank Deposits"), QStringLiteral("account_balance")},
         PageId::BankDeposits,
         bookkeepers},
        {{QStringLiteral("Expenses"), QStringLiteral("payments")}, PageId::Expenses, bookkeepers},
        {{QStringLiteral("Funds"), QStringLiteral("account_balance_wallet")}, PageId::Funds, bookkeepers},
        {{QStringLiteral("Budget"), QStringLiteral("savings")}, PageId::Budget, bookkeepers},
        {{QStringLiteral("Pledges"), QStringLiteral("assignment")}, PageId::Pledges, bookkeepers},
        {{QStringLiteral("Import"), QStringLiteral("upload_file")}, PageId::Import, bookkeepers},
        {{QStringLiteral("Users"), QStringLiteral("manage_accounts")}, PageId::Users, administrators},
        {{QStringLiteral("Activity Log"), QStringLiteral("history")}, PageId::ActivityLog, administrators},
        {{QStringLiteral("Backups"), QStringLiteral("backup")}, PageId::Backups, administrators},
        {{QStringLiteral("Settings"), QStringLiteral("settings")}, PageId::Settings, administrators},
    };
    return entries;
}

// "Data Entry" gets 3 entries, "Treasurer" 13 and "Admin" all 17. A role found in no list still
// gets the Dashboard, so the result is never empty and position 0 always exists.
QList<FinanceMenuPage> FinanceMenu::allowedEntries(const QString &role)
{
    QList<FinanceMenuPage> allowed;
    // Walking the table in order keeps the menu order; positions close up over skipped entries, so
    // an index here is not an index into allEntries().
    for (const FinanceMenuPage &entry : allEntries()) {
        if (entry.allows(role))
            allowed.append(entry);
    }
    return allowed;
}

} // namespace qf
