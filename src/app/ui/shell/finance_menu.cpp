#include "ui/shell/finance_menu.h"

#include <QSet>

namespace qf {

const QList<MenuItemData> &FinanceMenu::allEntries()
{
    static const QList<MenuItemData> entries{
        {QStringLiteral("Dashboard"), QStringLiteral("dashboard")},
        {QStringLiteral("Donors"), QStringLiteral("people")},
        {QStringLiteral("Donations"), QStringLiteral("volunteer_activism")},
        {QStringLiteral("Receipts"), QStringLiteral("receipt_long")},
        {QStringLiteral("Statements"), QStringLiteral("description")},
        {QStringLiteral("Reports"), QStringLiteral("bar_chart")},
        {QStringLiteral("Categories"), QStringLiteral("category")},
        {QStringLiteral("Bank Deposits"), QStringLiteral("account_balance")},
        {QStringLiteral("Expenses"), QStringLiteral("payments")},
        {QStringLiteral("Funds"), QStringLiteral("account_balance_wallet")},
        {QStringLiteral("Budget"), QStringLiteral("savings")},
        {QStringLiteral("Pledges"), QStringLiteral("assignment")},
        {QStringLiteral("Import"), QStringLiteral("upload_file")},
        {QStringLiteral("Users"), QStringLiteral("manage_accounts")},
        {QStringLiteral("Activity Log"), QStringLiteral("history")},
        {QStringLiteral("Backups"), QStringLiteral("backup")},
        {QStringLiteral("Settings"), QStringLiteral("settings")},
    };
    return entries;
}

QList<MenuItemData> FinanceMenu::allowedEntries(const QString &role)
{
    QList<MenuItemData> allowed;
    if (role == QLatin1String("Admin"))
        return allEntries();

    QSet<QString> labels;
    if (role == QLatin1String("Treasurer")) {
        static const QSet<QString> adminOnly{QStringLiteral("Users"), QStringLiteral("Activity Log"),
                                             QStringLiteral("Backups"), QStringLiteral("Settings")};
        for (const MenuItemData &entry : allEntries()) {
            if (!adminOnly.contains(entry.label))
                allowed.append(entry);
        }
        return allowed;
    }
    if (role == QLatin1String("Data Entry"))
        labels = {QStringLiteral("Dashboard"), QStringLiteral("Donors"), QStringLiteral("Donations")};
    else
        labels = {QStringLiteral("Dashboard")};
    for (const MenuItemData &entry : allEntries()) {
        if (labels.contains(entry.label))
            allowed.append(entry);
    }
    return allowed;
}

} // namespace qf
