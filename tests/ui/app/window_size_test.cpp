// At the smallest window the program allows, every page still gets the room
// its layout needs: a page that does not fit scrolls down, none is squeezed
// until its fields overlap or are cut off, and nothing scrolls sideways.

#include "support/ledger_widget_test.h"

#include "ui/app/startup_sequence.h"
#include "ui/shell/finance_menu.h"

#include <QScrollArea>
#include <QScrollBar>

namespace qf::test {
namespace {

class WindowSizeTest : public LedgerWidgetTest
{
};

TEST_F(WindowSizeTest, NoPageIsSqueezedAtTheMinimumWindowSize)
{
    const RowId general = addFund(QStringLiteral("General"));
    addDonation(25.0, QStringLiteral("General"));
    addExpense(general, 12.5); // the expense filters show only with expenses
    for (const MenuItemData &entry : FinanceMenu::allEntries()) {
        SCOPED_TRACE(entry.label.toStdString());
        FinanceShell *shell = openShellAt(entry.label);
        QWidget *window = shell->window();
        // As the main window is set up: it may never be smaller than this.
        window->setMinimumSize(kMainWindowMinimumSize);
        window->resize(kMainWindowMinimumSize);
        QTest::qWait(200);
        EXPECT_EQ(window->size(), kMainWindowMinimumSize);
        QWidget *page = shell->currentPage();
        const QSize needed = page->minimumSizeHint().expandedTo(page->minimumSize());
        EXPECT_GE(page->width(), needed.width());
        EXPECT_GE(page->height(), needed.height());
        // Nor does any page scroll sideways: rows wrap instead.
        for (const QScrollArea *area : window->findChildren<QScrollArea *>()) {
            if (area->isVisible()) {
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
                    << area->parentWidget()->objectName().toStdString();
            }
        }
        delete window;
    }
}

} // namespace
} // namespace qf::test
