// Every menu entry opens its own page, found by the entry's page id: the
// words of the menu may change without a page going missing.

#include "qstring_printer.h"
#include "support/widget_test.h"
#include "ui/app/page_factory.h"
#include "ui/shell/finance_menu.h"

#include <algorithm>

namespace qf::test {
namespace {

class PageFactoryTest : public WidgetTest
{
};

TEST_F(PageFactoryTest, EveryEntryOpensItsOwnPageByIdWhateverItsLabel)
{
    // The class names carry their namespace because that is how QMetaObject::className() reports
    // them.
    const struct {
        PageId id;
        const char *pageClass;
    } cases[] = {
        {PageId::Dashboard, "qf::DashboardPage"},     {PageId::Donors, "qf::DonorsPage"},
        {PageId::Donations, "qf::DonationsPage"},     {PageId::Receipts, "qf::ReceiptsPage"},
        {PageId::Statements, "qf::StatementsPage"},   {PageId::Reports, "qf::ReportsPage"},
        {PageId::Categories, "qf::CategoriesPage"},   {PageId::BankDeposits, "qf::BankDepositsPage"},
        {PageId::Expenses, "qf::ExpensesPage"},       {PageId::Funds, "qf::FundsPage"},
        {PageId::Budget, "qf::BudgetPage"},           {PageId::Pledges, "qf::PledgesPage"},
        {PageId::Import, "qf::ImportPage"},           {PageId::Users, "qf::UsersPage"},
        {PageId::ActivityLog, "qf::ActivityLogPage"}, {PageId::Backups, "qf::BackupsPage"},
        {PageId::Settings, "qf::SettingsPage"},
    };
    const QList<FinanceMenuPage> &entries = FinanceMenu::allEntries();
    // The loop below only notices a row whose id has no menu entry. This size check catches the
    // reverse, an entry added to the menu without a row here.
    ASSERT_EQ(entries.size(), std::size(cases)) << "one menu entry per page";
    QWidget parent;
    for (const auto &c : cases) {
        const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                        [&c](const FinanceMenuPage &e) { return e.id == c.id; });
        ASSERT_NE(entry, entries.cend()) << c.pageClass << " has no menu entry";
        SCOPED_TRACE(entry->label.toStdString());
        // The copy keeps its id and changes only its label, so a factory that chose pages by label
        // would pass for the first entry asked and fail for the second.
        FinanceMenuPage renamed = *entry;
        renamed.label = QStringLiteral("Another Name");
        for (const FinanceMenuPage &asked : {*entry, renamed}) {
            QWidget *page = createMenuPage(asked, 2025, &parent);
            ASSERT_NE(page, nullptr);
            // The dynamic class is compared, not the QWidget type of the pointer; a page class
            // without Q_OBJECT would report its base class here.
            EXPECT_STREQ(page->metaObject()->className(), c.pageClass);
            EXPECT_EQ(page->parentWidget(), &parent);
            // Deleting the page also takes it out of the parent's children, so the parent does not
            // delete it again and pages do not pile up between rounds.
            delete page;
        }
    }
}

} // namespace
} // namespace qf::test
