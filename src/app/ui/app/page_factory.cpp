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

#include "ui/kit/page_header.h"

#include <QVBoxLayout>
#include <QWidget>

namespace qf {
namespace {

QWidget *titledPage(const QString &label, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->addWidget(new PageHeader(label, {}, page));
    layout->addStretch(1);
    return page;
}

} // namespace

QWidget *createMenuPage(const QString &label, int fiscalYear, QWidget *parent)
{
    // Each page module adds one condition here, ahead of the titled fallback.
    if (label == QLatin1String("Dashboard"))
        return new DashboardPage(fiscalYear, parent);
    if (label == QLatin1String("Donors"))
        return new DonorsPage(fiscalYear, parent);
    if (label == QLatin1String("Donations"))
        return new DonationsPage(fiscalYear, parent);
    if (label == QLatin1String("Expenses"))
        return new ExpensesPage(fiscalYear, parent);
    if (label == QLatin1String("Reports"))
        return new ReportsPage(fiscalYear, parent);
    if (label == QLatin1String("Funds"))
        return new FundsPage(fiscalYear, parent);
    if (label == QLatin1String("Budget"))
        return new BudgetPage(fiscalYear, parent);
    if (label == QLatin1String("Pledges"))
        return new PledgesPage(fiscalYear, parent);
    if (label == QLatin1String("Bank Deposits"))
        return new BankDepositsPage(fiscalYear, parent);
    if (label == QLatin1String("Statements"))
        return new StatementsPage(fiscalYear, parent);
    if (label == QLatin1String("Receipts"))
        return new ReceiptsPage(fiscalYear, parent);
    if (label == QLatin1String("Categories"))
        return new CategoriesPage(parent);
    if (label == QLatin1String("Import"))
        return new ImportPage(parent);
    if (label == QLatin1String("Users"))
        return new UsersPage(parent);
    if (label == QLatin1String("Activity Log"))
        return new ActivityLogPage(parent);
    if (label == QLatin1String("Backups"))
        return new BackupsPage(parent);
    if (label == QLatin1String("Settings"))
        return new SettingsPage(parent);
    return titledPage(label, parent);
}

} // namespace qf
