/*
 * Turns the id of a menu entry into a newly built page widget. Pages that depend on the fiscal
 * year receive it in their constructor, and the others are built without it. Nothing is cached or
 * shared between calls, so whatever a page holds only in its own members is lost when it is built
 * again.
 */
#include "ui/app/page_factory.h"

#include "ui/pages/activity_log/activity_log_page.h"
#include "ui/pages/backups/backups_page.h"
#include "ui/pages/budget/budget_page.h"
#include "ui/pages/categories/categories_page.h"
#include "ui/pages/dashboard/dashboard_page.h"
#include "ui/pages/deposits/bank_deposits_page.h"
#include "ui/pages/donations/donations_page.h"
#include "ui/pages/donors/donors_page.h"
#include "ui/pages/expenses/expenses_page.h"
#include "ui/pages/funds/funds_page.h"
#include "ui/pages/import/import_page.h"
#include "ui/pages/pledges/pledges_page.h"
#include "ui/pages/receipts/receipts_page.h"
#include "ui/pages/reports/reports_page.h"
#include "ui/pages/settings/settings_page.h"
#include "ui/pages/statements/statements_page.h"
#include "ui/pages/users/users_page.h"

#include "ui/shell/finance_menu.h"

namespace qf {

// Only entry.id is read here. With the year 2024, the Donors entry gives a DonorsPage for 2024,
// while the Users entry gives a UsersPage and the year is dropped.
QWidget *createMenuPage(const FinanceMenuPage &entry, int fiscalYear, QWidget *parent)
{
    // One case per page; the compiler names a page id left without one.
    switch (entry.id) {
    case PageId::Dashboard:
        return new DashboardPage(fiscalYear, parent);
    case PageId::Donors:
        return new DonorsPage(fiscalYear, parent);
    case PageId::Donations:
        return new DonationsPage(fiscalYear, parent);
    case PageId::Receipts:
        return new ReceiptsPage(fiscalYear, parent);
    case PageId::Statements:
        return new StatementsPage(fiscalYear, parent);
    case PageId::Reports:
        return new ReportsPage(fiscalYear, parent);
    case PageId::Categories:
        // Takes no year, like Import, Users, ActivityLog, Backups and Settings below.
        return new CategoriesPage(parent);
    case PageId::BankDeposits:
        return new BankDepositsPage(fiscalYear, parent);
    case PageId::Expenses:
        return new ExpensesPage(fiscalYear, parent);
    case PageId::Funds:
        return new FundsPage(fiscalYear, parent);
    case PageId::Budget:
        return new BudgetPage(fiscalYear, parent);
    case PageId::Pledges:
        return new PledgesPage(fiscalYear, parent);
    case PageId::Import:
        return new ImportPage(parent);
    case PageId::Users:
        return new UsersPage(parent);
    case PageId::ActivityLog:
        return new ActivityLogPage(parent);
    case PageId::Backups:
        return new BackupsPage(parent);
    case PageId::Settings:
        return new SettingsPage(parent);
    }
    // Reached when the id matches no case. It stands after the switch because a default label
    // inside would silence the compiler's warning about a missing case.
    return nullptr; // the shell shows the entry's title instead
}

} // namespace qf
