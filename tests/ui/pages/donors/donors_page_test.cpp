/*
 * Drives the Donors page through the real shell, dialogs and database the way a user would, by
 * typing, clicking and pressing keys. A test stores its donors, opens the page with showPage and
 * waits for the rows, then acts and checks the widgets, the stored donors and the action log.
 * Loading, saving and deleting finish later than the call that starts them, so those steps are
 * followed by a wait. The remaining tests open a donor's profile over the page, work the table by
 * keyboard and make the load fail.
 */
#include "base/time/clock.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/question_dialog.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/donors/add_donor_dialog.h"
#include "ui/pages/donors/donor_profile_page.h"
#include "ui/pages/donors/donors_page.h"
#include "ui/pages/donors/donors_table_actions.h"
#include "ui/pages/donors/donors_table_model.h"
#include "ui/pages/donors/edit_donor_dialog.h"
#include "ui/shell/sidebar.h"

#include "data/stores/donor_store.h"
#include "donors_widget_fixture.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace qf {
namespace {

using test::DonorsWidgetTest;

// Adds helpers for finding rows, cards and row buttons to the base fixture. Widgets are looked up
// by object name, so renaming one in the page breaks these tests.
class DonorsPageTest : public DonorsWidgetTest
{
protected:
    // The donors page inside the real shell, as the sidebar opens it.
    DonorsPage *showPage()
    {
        // The shell is kept because some tests also look at its sidebar and current page.
        m_shell = openShellAt(QStringLiteral("Donors"));
        auto *page = qobject_cast<DonorsPage *>(m_shell->entryPage());
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Waits until the page has its donors and lists `count` rows.
    static bool waitForRows(DonorsPage *page, int count)
    {
        auto *table = page->findChild<QTableView *>(QStringLiteral("donorsTable"));
        // The loading check matters most for a count of 0: a table that has not been filled yet
        // has no rows either. The result is returned, not checked here, so a test can stop on it
        // with ASSERT_TRUE.
        return QTest::qWaitFor([&] { return !page->isLoading() && table->model()->rowCount() == count; });
    }

    static QString statValue(const QWidget *page, const char *card)
    {
        return child<StatCard>(page, card)->value();
    }

    // Clicks one of the three buttons of a table row, as the user does.
    static void clickRowAction(DonorsPage *page, int row, DonorRowAction action)
    {
        // The row buttons are areas within the actions cell, not widgets, so the delegate is asked
        // where each one lies. The action's enum value serves as the button's index, so both have
        // to keep the same order. The click goes to the viewport because visualRect uses its
        // coordinates.
        auto *table = child<QTableView>(page, "donorsTable");
        auto *delegate = qobject_cast<RowActionsDelegate *>(table->itemDelegate());
        const QRect cell = table->visualRect(table->model()->index(row, DonorsTableModel::ActionsColumn));
        const QPoint at = delegate->actionRect(cell, int(action)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    }

    FinanceShell *m_shell = nullptr;

    // Finds a row by the text in column 0, so a test need not assume a sort order. Returns -1 when
    // no row has that name.
    static int rowOf(DonorsPage *page, const QString &name)
    {
        auto *table = child<QTableView>(page, "donorsTable");
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 0).data().toString() == name)
                return row;
        return -1;
    }
};

TEST_F(DonorsPageTest, ListsCountsAndSearchesWithoutTheSpecialDonor)
{
    addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@example.org"),
             QStringLiteral("4"));
    addDonor(QStringLiteral("Bob"), QStringLiteral("Ray"));
    // Stored on purpose, so the counts of 2 below show that this third donor is hidden and not
    // counted.
    DonorStore(db()).getOrCreateSpecialDonationDonor().waitForFinished();

    DonorsPage *page = showPage();
    // Attached before the wait, so it can watch the first fill as well as the later filtering.
    QAbstractItemModelTester tester(child<QTableView>(page, "donorsTable")->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(waitForRows(page, 2));
    EXPECT_EQ(statValue(page, "totalDonorsCard"), QStringLiteral("2"));
    EXPECT_EQ(statValue(page, "activeDonorsCard"), QStringLiteral("2"));
    // Neither donor has a family name, and only Ann was given an envelope number.
    EXPECT_EQ(statValue(page, "familiesCard"), QStringLiteral("0"));
    EXPECT_EQ(statValue(page, "envelopeNumbersCard"), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>(page, "donorRecordsLabel")->text(), QStringLiteral("2 records"));

    auto *search = child<QLineEdit>(page, "donorSearch");
    // The leading blank and the capitals also check that the search trims and ignores case. The
    // label is read without a wait, as filtering keeps pace with the typing.
    QTest::keyClicks(search, QStringLiteral(" ANN"));
    EXPECT_EQ(child<QLabel>(page, "donorRecordsLabel")->text(), QStringLiteral("1 records"));
    EXPECT_EQ(statValue(page, "totalDonorsCard"), QStringLiteral("2")); // counts ignore the search

    // Added to what is already there, so the field now holds " ANNzz" and nobody matches.
    QTest::keyClicks(search, QStringLiteral("zz"));
    EXPECT_TRUE(child<EmptyState>(page, "donorsEmptyState")->isVisible());

    // A new delivery keeps the typed text and the cursor at its end.
    addDonor(QStringLiteral("Cy"), QStringLiteral("Annzz"));
    // Three donors are stored now, but only the new one matches the text still in the field.
    ASSERT_TRUE(waitForRows(page, 1));
    EXPECT_EQ(search->text(), QStringLiteral(" ANNzz"));
    EXPECT_EQ(search->cursorPosition(), search->text().size());

    click(page, "clearSearchButton");
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_TRUE(waitForRows(page, 3));
}

// Follows one donor from creation to deletion. Each change has to show on the page, and all three
// have to be in the log at the end.
TEST_F(DonorsPageTest, AddEditAndDeleteThroughTheRealDialogs)
{
    DonorsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 0));
    EXPECT_TRUE(child<EmptyState>(page, "donorsEmptyState")->isVisible());

    click(page, "addDonorButton");
    // A QPointer turns null when its dialog is deleted, so the wait after saving shows that the
    // dialog closed and was destroyed.
    QPointer<AddDonorDialog> add = page->findChild<AddDonorDialog *>();
    ASSERT_TRUE(add);
    typeInto(add, "firstNameField", QStringLiteral("Grace"));
    typeInto(add, "lastNameField", QStringLiteral("Hopper"));
    click(add, "donorDialogSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !add; }));
    ASSERT_TRUE(waitForRows(page, 1));
    EXPECT_EQ(messageOf(page), QStringLiteral("Donor saved successfully."));

    clickRowAction(page, 0, DonorRowAction::Edit);
    QPointer<EditDonorDialog> edit = page->findChild<EditDonorDialog *>();
    ASSERT_TRUE(edit);
    // The dialog has to open with the stored values filled in.
    EXPECT_EQ(edit->values().firstName, QStringLiteral("Grace"));
    typeInto(edit, "familyNameField", QStringLiteral("Hopper House"));
    click(edit, "donorDialogSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit; }));
    // The row count stays at 1 after an edit, so the families card, going from 0 to 1, is what
    // shows that the new data arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statValue(page, "familiesCard") == QStringLiteral("1"); }));

    clickRowAction(page, 0, DonorRowAction::Delete);
    QuestionDialog *confirm = nullptr;
    // The question does not appear at once: the donor's donations are looked up first, and a donor
    // who has some is refused without being asked about.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (confirm = page->findChild<QuestionDialog *>()) != nullptr; }));
    EXPECT_EQ(confirm->windowTitle(), QStringLiteral("Delete donor?"));
    EXPECT_EQ(confirm->text(), QStringLiteral("This will permanently delete Grace Hopper."));
    EXPECT_EQ(confirm->confirmButton()->text(), QStringLiteral("Delete"));
    confirm->confirmButton()->click();
    ASSERT_TRUE(waitForRows(page, 0));
    // The log may be completed after the row is gone, so it gets its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logEntries().size() == 3; }));
    EXPECT_EQ(logEntries(), (QStringList{QStringLiteral("Create Donor|Created donor: Grace Hopper|Donors"),
                                         QStringLiteral("Edit Donor|Updated donor: Grace Hopper|Donors"),
                                         QStringLiteral("Delete Donor|Deleted donor: Grace Hopper|Donors")}));
    EXPECT_TRUE(DonorStore(db()).getAllDonors().result().isEmpty());
}

TEST_F(DonorsPageTest, DeleteKeyAsksAndCancelKeepsTheDonor)
{
    addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"));
    DonorsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    auto *table = child<QTableView>(page, "donorsTable");
    // The Delete key works on the current row, so one is chosen first.
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Delete);
    QuestionDialog *confirm = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (confirm = page->findChild<QuestionDialog *>()) != nullptr; }));
    confirm->cancelButton()->click();
    // A deletion that must not happen can't be waited for. This pause gives one started by mistake
    // time to reach the database before the checks.
    QTest::qWait(50);
    EXPECT_EQ(DonorStore(db()).getAllDonors().result().size(), 1);
    EXPECT_TRUE(logEntries().isEmpty());
}

// Donations block a deletion outright: the user gets a message, and donor and log stay as they
// were.
TEST_F(DonorsPageTest, DonorWithDonationsIsNotDeleted)
{
    const RowId giver = addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"));
    addDonor(QStringLiteral("Bob"), QStringLiteral("Ray"));
    addDonation(giver, 25.0, QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    // Lies in another year than the first gift. The message has to count both, so the check can't
    // be limited to one year.
    addDonation(giver, 40.0, QDateTime(QDate(2025, 3, 1), QTime(10, 0)));

    DonorsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 2));
    // Looked up by name, because only Ann has donations and Bob's row would lead to the question
    // instead.
    clickRowAction(page, rowOf(page, QStringLiteral("Ann Lee")), DonorRowAction::Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messageOf(page).isEmpty(); }));
    EXPECT_EQ(messageOf(page),
              QStringLiteral("This donor has 2 donations and cannot be deleted. Mark the donor "
                             "inactive instead."));
    EXPECT_EQ(page->findChild<QuestionDialog *>(), nullptr); // not even asked
    EXPECT_EQ(DonorStore(db()).getAllDonors().result().size(), 2);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(DonorsPageTest, ProfileOpensOverThePageFollowsNewDonationsAndGoesBack)
{
    // This fixture does not fix the time itself. Set before the page opens and kept to the end of
    // the test, it makes 2026 the current year for the giving figures.
    const FixedClockScope clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    const RowId id = addDonor(QStringLiteral("Lydia"), QStringLiteral("Chen"), {}, QStringLiteral("42"));
    addDonation(id, 100.0, QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    // One hour before the current year begins, so it counts toward lifetime giving but not toward
    // this year.
    addDonation(id, 50.0, QDateTime(QDate(2025, 12, 31), QTime(23, 0)), QStringLiteral("Building"));

    DonorsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 1));
    clickRowAction(page, 0, DonorRowAction::ViewProfile);
    QPointer<DonorProfilePage> profile = page->openedProfile();
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->isVisible());
    // The profile takes the place of the donors page as the shell's current page and hides the
    // sidebar; both must be back after closing.
    EXPECT_EQ(m_shell->currentPage(), profile.data());
    EXPECT_EQ(profile->size(), m_shell->size()) << "the profile covers the whole shell";
    EXPECT_FALSE(m_shell->sidebar()->isVisible());
    EXPECT_EQ(child<QLabel>(profile, "profileName")->text(), QStringLiteral("Lydia Chen"));
    EXPECT_EQ(child<QLabel>(profile, "profileEnvelope")->text(), QStringLiteral("Envelope #42"));
    // Attached before the donations arrive, so it sees the history fill up and then grow.
    QAbstractItemModelTester historyTester(child<QTableView>(profile, "donationHistoryTable")->model(),
                                           QAbstractItemModelTester::FailureReportingMode::Fatal);

    // The figures arrive after the profile opens. Once the count says 2, the others are read
    // without waiting: 100 + 50 = 150 in all, 100 this year, 75 on average.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return child<StatCard>(profile, "totalDonationsCard")->value() == "2"; }));
    EXPECT_EQ(child<StatCard>(profile, "lifetimeGivingCard")->value(), QStringLiteral("$150.00"));
    EXPECT_EQ(child<StatCard>(profile, "thisYearCard")->value(), QStringLiteral("$100.00"));
    EXPECT_EQ(child<StatCard>(profile, "averageGiftCard")->value(), QStringLiteral("$75.00"));
    EXPECT_EQ(child<QLabel>(profile, "historyRecordsLabel")->text(), QStringLiteral("2 records"));

    // Recorded elsewhere while the profile is open.
    addDonation(id, 20.0, QDateTime(QDate(2026, 6, 14), QTime(9, 0)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return child<StatCard>(profile, "totalDonationsCard")->value() == "3"; }));
    // The new gift falls in the current year: 100 + 20 = 120. It is also the latest one, so the
    // last donation date moves with it.
    EXPECT_EQ(child<StatCard>(profile, "thisYearCard")->value(), QStringLiteral("$120.00"));
    EXPECT_EQ(child<QLabel>(profile, "infoValue_LastDonation")->text(), QStringLiteral("6/14/2026"));
    // A screen reader hears the value, with its caption as the description.
    QAccessibleInterface *lastDonation =
        QAccessible::queryAccessibleInterface(child<QLabel>(profile, "infoValue_LastDonation"));
    EXPECT_EQ(lastDonation->text(QAccessible::Name), QStringLiteral("6/14/2026"));
    EXPECT_EQ(lastDonation->text(QAccessible::Description), QStringLiteral("Last Donation"));

    click(profile, "backToDonorsButton");
    // Going back destroys the profile instead of hiding it, and the page underneath becomes
    // visible again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile; }));
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(m_shell->sidebar()->isVisible());
}

// The page stays alive beneath the profile, so the typed text and the filtered list have to be
// there unchanged on return.
TEST_F(DonorsPageTest, BackToDonorsKeepsTheSearch)
{
    addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"));
    addDonor(QStringLiteral("Bob"), QStringLiteral("Ray"));
    DonorsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 2));
    QTest::keyClicks(child<QLineEdit>(page, "donorSearch"), QStringLiteral("ann"));
    ASSERT_TRUE(waitForRows(page, 1));
    clickRowAction(page, 0, DonorRowAction::ViewProfile);
    QPointer<DonorProfilePage> profile = page->openedProfile();
    ASSERT_TRUE(profile);
    click(profile, "backToDonorsButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile; }));
    EXPECT_EQ(child<QLineEdit>(page, "donorSearch")->text(), QStringLiteral("ann"));
    // Ann is the one match; two rows here would mean the text was kept but no longer applied.
    EXPECT_EQ(child<QTableView>(page, "donorsTable")->model()->rowCount(), 1);
}

TEST_F(DonorsPageTest, TheTableIsOneTabStopAndItsRowsWorkByKeyboard)
{
    addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"));
    addDonor(QStringLiteral("Bob"), QStringLiteral("Ray"));
    DonorsPage *page = showPage();
    ASSERT_TRUE(waitForRows(page, 2));
    auto *table = child<QTableView>(page, "donorsTable");
    EXPECT_FALSE(table->tabKeyNavigation()) << "Tab leaves the table instead of walking its cells";

    table->setFocus();
    // The arrow key needs a row to start from; from row 0 it leads to Bob in row 1.
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(table->currentIndex().row(), 1) << "arrows move between rows";
    QTest::keyClick(table, Qt::Key_F2);
    QPointer<EditDonorDialog> edit = page->findChild<EditDonorDialog *>();
    ASSERT_TRUE(edit) << "F2 edits the current row";
    EXPECT_EQ(edit->values().firstName, QStringLiteral("Bob"));
    edit->reject();
    // The edit dialog has to be gone before the next key is sent to the table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !edit; }));

    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_TRUE(page->openedProfile()) << "Enter opens the profile";

    // A screen reader hears what the row buttons do and how to reach them.
    const QString summary =
        table->model()->index(0, DonorsTableModel::ActionsColumn).data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Edit donor (F2)"))) << summary.toStdString();
    // The parenthesis is left open on purpose in the search text, so a key name that merely starts
    // with "Del" matches too.
    EXPECT_TRUE(summary.contains(QStringLiteral("Delete donor (Del"))) << summary.toStdString();
}

TEST_F(DonorsPageTest, AFailedLoadShowsAnErrorNotAnEmptyList)
{
    addDonor(QStringLiteral("Ann"), QStringLiteral("Lee"));
    // Renaming the table makes the page's query fail with a real database error. It is done, and
    // waited for, before the page opens, so the very first load fails.
    db().customStatement(QStringLiteral("ALTER TABLE donors RENAME TO donors_gone")).waitForFinished();
    DonorsPage *page = showPage();
    auto *error = child<EmptyState>(page, "donorsErrorState");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    // Only the beginning is compared; what follows is the error's own text.
    EXPECT_TRUE(error->title().startsWith(QStringLiteral("Could not load donors: ")))
        << error->title().toStdString();
    EXPECT_FALSE(child<EmptyState>(page, "donorsEmptyState")->isVisible());
    EXPECT_EQ(statValue(page, "totalDonorsCard"), QStringLiteral("—")) << "no zero counts pretending to know";

    // Typing in the search does not bring the empty list back over the error.
    QTest::keyClicks(child<QLineEdit>(page, "donorSearch"), QStringLiteral("a"));
    // The search runs over a list that was never loaded and so finds nothing, yet the error has to
    // stay in place.
    EXPECT_TRUE(error->isVisible());
}

} // namespace
} // namespace qf
