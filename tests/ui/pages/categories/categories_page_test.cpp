/*
 * Drives the categories page with its two lists, donation and expense categories, against a real
 * ledger database. Tests fill the database through the store, open the page and wait for the
 * expected number of rows, then add, edit, switch or delete through the lists and their dialogs.
 * Results are checked in three places that have to agree: what the page shows, what the tables
 * hold and what the activity log recorded. One test makes the log refuse its entries to show that
 * a category change and its entry are kept or dropped together.
 */
#include "ui/kit/question_dialog.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/categories/categories_page.h"
#include "ui/pages/categories/categories_table_model.h"
#include "ui/pages/categories/category_dialog.h"
#include "ui/pages/categories/category_list_view.h"

#include "support/ledger_widget_test.h"
#include "support/log_refusal.h"
#include "ui/kit/manual_scheduler.h"
#include "ui/kit/page_message_bar.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qf {
namespace {

class CategoriesPageTest : public test::LedgerWidgetTest
{
protected:
    // Returns as soon as the window is visible. The lists may still be loading, so callers wait
    // for their rows before using them.
    CategoriesPage *showPage()
    {
        auto *page = new CategoriesPage;
        page->resize(1440, 900);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page));
        return page;
    }

    // Loading and saving are asynchronous, and events have to run for the table to change. Returns
    // false on a timeout.
    static bool waitForRows(CategoryListView *view, int count)
    {
        return QTest::qWaitFor([&] { return view->tableModel()->rowCount() == count; });
    }

    // Goes straight to the store and waits for the new id. This way of adding writes no log entry,
    // so tests can compare the whole log with the entries of the page.
    RowId addCategory(const QString &name, const QString &description = {})
    {
        CategoriesCompanion form;
        form.name = name;
        if (!description.isEmpty())
            form.description = OptionalText(description);
        return FundCategoryStore(db()).insertCategory(form).result();
    }

    // Records a failure when nothing appears in time but still returns null, so a caller that goes
    // on to use the pointer should stop there.
    template <typename T> static T *waitForChild(QWidget *parent)
    {
        T *found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = parent->findChild<T *>()) != nullptr; });
        EXPECT_NE(found, nullptr);
        return found;
    }
};

TEST_F(CategoriesPageTest, EachTabKeepsItsOwnSearch)
{
    addCategory(QStringLiteral("Building"), QStringLiteral("Roof and walls"));
    addCategory(QStringLiteral("Tithe"));
    ExpenseCategoriesCompanion expense;
    expense.name = QStringLiteral("Utilities");
    // Wait for the insert, or the page could load before the category is stored.
    FundCategoryStore(db()).insertExpenseCategory(expense).waitForFinished();
    CategoriesPage *page = showPage();
    ASSERT_TRUE(waitForRows(page->donationView(), 2));
    ASSERT_TRUE(waitForRows(page->expenseView(), 1));

    // Matches the description "Roof and walls" and hides Tithe, while the card below still counts
    // both categories.
    typeInto(page->donationView(), "donationCategorySearch", QStringLiteral("roof"));
    EXPECT_EQ(page->donationView()->tableModel()->rowCount(), 1);
    EXPECT_EQ(child<StatCard>(page, "donationCategoryTotalCard")->value(), QStringLiteral("2"));
    screenshot(page, QStringLiteral("categories_1440"));
    page->tabs()->setCurrentIndex(1);
    // The other list has its own field, which the search on the first tab must not fill.
    EXPECT_TRUE(page->expenseView()->searchField()->text().isEmpty());
    page->tabs()->setCurrentIndex(0);
    EXPECT_EQ(page->donationView()->searchField()->text(), QStringLiteral("roof"));
    click(page->donationView(), "donationCategoryClearSearch");
    // No wait here: the search filters rows that are already loaded, so the table follows at once.
    EXPECT_EQ(page->donationView()->tableModel()->rowCount(), 2);
}

TEST_F(CategoriesPageTest, CreatesAnInactiveCategoryAndClearsADescriptionToNull)
{
    CategoriesPage *page = showPage();
    page->tabs()->setCurrentIndex(1);
    CategoryListView *view = page->expenseView();
    ASSERT_TRUE(waitForRows(view, 0));
    view->openAddDialog();
    auto *dialog = waitForChild<CategoryDialog>(view);
    ASSERT_NE(dialog, nullptr);
    // Saving with an empty name is refused by the dialog itself, which stays open and can be
    // filled in next.
    click(dialog, "categoryDialogSave");
    EXPECT_EQ(dialog->errorText(), QStringLiteral("Expense category name is required."));
    // The blanks around the name are dropped before it is stored, as the log text below shows.
    typeInto(dialog, "categoryNameField", QStringLiteral(" Postage "));
    QTest::keyClicks(child<QPlainTextEdit>(dialog, "categoryDescriptionField"), QStringLiteral("Stamps"));
    auto *active = child<QCheckBox>(dialog, "categoryActiveSwitch");
    EXPECT_TRUE(active->isChecked());
    active->setChecked(false);
    screenshot(dialog, QStringLiteral("category_dialog"));
    click(dialog, "categoryDialogSave");
    ASSERT_TRUE(waitForRows(view, 1));
    EXPECT_TRUE(
        waitForLog(QStringLiteral("Create Expense Category|Created expense category: Postage|Categories")));
    EXPECT_EQ(messageOf(page), QStringLiteral("Expense category created successfully."));
    // The category exists but was saved as inactive, so the list of active ones stays empty.
    EXPECT_TRUE(FundCategoryStore(db()).getActiveExpenseCategories().result().isEmpty());

    // The first dialog must be gone before the next one opens, or the search for a dialog could
    // return the old one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->findChild<CategoryDialog *>() == nullptr; }));
    view->openEditDialog(view->tableModel()->rowAt(0)->item);
    dialog = waitForChild<CategoryDialog>(view);
    ASSERT_NE(dialog, nullptr);
    child<QPlainTextEdit>(dialog, "categoryDescriptionField")->setPlainText(QStringLiteral("   "));
    click(dialog, "categoryDialogSave");
    // The number of rows stays at 1 during an edit, so the wait has to look at the changed text.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view->tableModel()->rowAt(0)->description == "No description"; }));
    // The table shows the same placeholder for a blank text and for NULL. Only the stored value
    // tells them apart.
    const auto rows =
        db().customSelect(QStringLiteral("SELECT description IS NULL FROM expense_categories")).result();
    EXPECT_TRUE(rows.first().value(0).toBool());
    EXPECT_TRUE(
        waitForLog(QStringLiteral("Edit Expense Category|Updated expense category: Postage|Categories")));
}

TEST_F(CategoriesPageTest, ADonationCategoryInUseIsRefused)
{
    const RowId tithe = addCategory(QStringLiteral("Tithe"));
    addDonation(50.0, QStringLiteral("General"), 2026, tithe);
    // Two donations use the category, and the refusal has to name that number.
    addDonation(20.0, QStringLiteral("General"), 2026, tithe);
    CategoriesPage *page = showPage();
    CategoryListView *view = page->donationView();
    ASSERT_TRUE(waitForRows(view, 1));
    view->confirmDelete(view->tableModel()->rowAt(0)->item);
    auto *question = waitForChild<QuestionDialog>(view);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Delete donation category?"));
    question->confirmButton()->click();
    // The refusal appears on the page after the question is confirmed, since the use is looked up
    // then.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return messageOf(page) ==
               QStringLiteral("This category is used by 2 donations and cannot be deleted. Mark "
                              "it inactive instead.");
    }));
    EXPECT_EQ(FundCategoryStore(db()).getAllCategories().result().size(), 1);

    // Follows the advice in the message: a category in use can't be deleted, but it can be
    // switched off.
    view->toggleActive(view->tableModel()->rowAt(0)->item);
    EXPECT_TRUE(waitForLog(QStringLiteral("Deactivate Category|Donation Category: Tithe|Categories")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->tableModel()->rowAt(0)->statusText == "Inactive"; }));
}

// Both lists: when the log refuses the entry, a create, a switch and a
// delete keep nothing and say they failed.
TEST_F(CategoriesPageTest, ALogThatRefusesItsEntryKeepsEveryCategoryAsItWasAndSaysSo)
{
    test::ManualScheduler time; // each message goes when the test says
    // Moves the time past the life of a message. Without this, a text left from one step could
    // satisfy the wait of the next.
    const auto clearMessages = [&time] { time.advance(PageMessageBar::kLifetimeMs); };
    addCategory(QStringLiteral("Tithe"));
    ExpenseCategoriesCompanion expense;
    expense.name = QStringLiteral("Utilities");
    FundCategoryStore(db()).insertExpenseCategory(expense).waitForFinished();
    CategoriesPage *page = showPage();
    // Comes after the setup, so the categories are stored normally and the refusal meets just the
    // changes under test.
    test::refuseLogEntries(db());
    // Reads both tables in one query. The letter in front keeps rows apart that have the same id
    // in different tables.
    const auto snapshot = [this] {
        return db()
            .customSelect(QStringLiteral("SELECT 'd', id, name, active FROM categories UNION ALL "
                                         "SELECT 'e', id, name, active FROM expense_categories"))
            .result();
    };
    const auto before = snapshot();

    struct Case {
        int tab;
        const char *saveFailed;
        const char *deleteFailed;
    };
    for (const Case &c :
         {Case{0, "Could not save category: ", "Could not delete category: "},
          Case{1, "Could not save expense category: ", "Could not delete expense category: "}}) {
        SCOPED_TRACE(c.tab);
        page->tabs()->setCurrentIndex(c.tab);
        CategoryListView *view = c.tab == 0 ? page->donationView() : page->expenseView();
        ASSERT_TRUE(waitForRows(view, 1));
        // A create and a switch fail with the same wording, so one expected text serves both;
        // deleting has its own.
        const QString saveFailed = QLatin1String(c.saveFailed) + test::kLogRefusal;

        view->openAddDialog();
        // The guarded pointer turns null when the dialog is destroyed, which the wait after Cancel
        // relies on.
        QPointer<CategoryDialog> dialog = waitForChild<CategoryDialog>(view);
        typeInto(dialog, "categoryNameField", QStringLiteral("Missions"));
        click(dialog, "categoryDialogSave");
        // Saving ends in failure here, so the wait is for the end of the attempt and not for the
        // dialog to close. It has to stay open with the error so that the input isn't lost.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isSaving(); }));
        EXPECT_EQ(dialog->errorText(), saveFailed);
        EXPECT_TRUE(dialog->isVisible());
        click(dialog, "categoryDialogCancel");
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));

        clearMessages();
        view->toggleActive(view->tableModel()->rowAt(0)->item);
        // A switch has no dialog to show its error, so the failure appears in the page's message
        // bar.
        ASSERT_TRUE(QTest::qWaitFor([&] { return messageOf(page) == saveFailed; }));
        clearMessages();
        view->confirmDelete(view->tableModel()->rowAt(0)->item);
        auto *question = waitForChild<QuestionDialog>(view);
        ASSERT_NE(question, nullptr);
        question->confirmButton()->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return messageOf(page) == QLatin1String(c.deleteFailed) + test::kLogRefusal; }));
        clearMessages();
    }
    // Equal rows show that nothing was added, switched or deleted in either table, although each
    // action was attempted.
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(CategoriesPageTest, ASavingDialogStaysUntilTheCategoryAndItsEntryAreStored)
{
    addCategory(QStringLiteral("Tithe"));
    CategoriesPage *page = showPage();
    CategoryListView *view = page->donationView();
    ASSERT_TRUE(waitForRows(view, 1));
    view->openEditDialog(view->tableModel()->rowAt(0)->item);
    // Guarded because the dialog deletes itself after a successful save, and the test has to
    // notice that.
    QPointer<CategoryDialog> dialog = waitForChild<CategoryDialog>(view);
    typeInto(dialog, "categoryNameField", QStringLiteral("Tithes"));
    click(dialog, "categoryDialogSave");
    // No events run between the click and this check, so the save can't have been reported as
    // finished yet.
    ASSERT_TRUE(dialog->isSaving());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // A refused close returns false. Escape and closing the window are separate ways out, and both
    // have to be blocked while saving.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());

    // Once the dialog is gone, the message, the name and the log are checked without further
    // waiting. It may therefore close only after the category and its entry are stored.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
    EXPECT_EQ(messageOf(page), QStringLiteral("Donation category updated successfully."));
    EXPECT_EQ(FundCategoryStore(db()).getAllCategories().result().first().name, QStringLiteral("Tithes"));
    // Compares the whole log, so a duplicate or an additional entry would fail too.
    EXPECT_EQ(logEntries(),
              QStringList{QStringLiteral("Edit Category|Updated donation category: Tithes|Categories")});
}

} // namespace
} // namespace qf
