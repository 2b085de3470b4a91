/*
 * Widget tests for the pledges block of a donor's profile, run against a real database. Test data
 * goes in through the stores; the tests then open the profile over the shell, or build the section
 * alone, and compare its rows, messages and dialogs with what the stores and the action log hold.
 * The fixture pins the clock to June 2026, so the page's fiscal year and the year of the test
 * pledges agree. Reads and writes finish asynchronously, so a test has to wait for the expected
 * state before it compares details.
 */
#include "base/time/clock.h"
#include "data/stores/fund_category_store.h"
#include "data/stores/pledge_store.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/pledge_dialog.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/donors/donor_pledges_section.h"
#include "ui/pages/donors/donor_profile_page.h"
#include "ui/pages/donors/donors_page.h"
#include "ui/shell/finance_shell.h"

#include "donors_widget_fixture.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace qf {
namespace {

// Shared by the pinned clock and the default pledges. The expected log and error texts spell out
// 2026, so they have to change together with this value.
constexpr int kYear = 2026;

// Adds a fixed date and two funds to the base fixture. Tests put rows in with addPledge, open the
// page with openProfile, and compare the screen (rowTexts) with the database (storedPledges).
class DonorPledgesSectionTest : public test::DonorsWidgetTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the funds below are written through the base
        // fixture's database.
        DonorsWidgetTest::SetUp();
        // Pinned before a test opens any page, since the page's starting fiscal year has to come
        // out as kYear.
        m_clock = std::make_unique<FixedClockScope>(QDateTime(QDate(kYear, 6, 15), QTime(12, 0)));
        for (const char *name : {"General", "Building"}) {
            FundsCompanion fund;
            fund.name = QString::fromLatin1(name);
            // Waiting on result() means both funds are stored before a test body starts, so the
            // pledge dialog can offer them.
            FundCategoryStore(db()).insertFund(fund).result();
        }
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the fixed time ends before the base fixture is
        // taken down.
        m_clock.reset();
        DonorsWidgetTest::TearDown();
    }

    // Saves straight through the store and blocks until the id is known. This route leaves no
    // entry in the action log, which ARefusedWriteChangesNothing relies on when it expects an
    // empty log.
    RowId addPledge(RowId donor, const QString &fund, double amount, int year = kYear)
    {
        Pledge pledge;
        pledge.donorId = donor;
        pledge.fund = fund;
        pledge.amount = amount;
        pledge.fiscalYear = year;
        return PledgeStore(db()).savePledge(pledge).result();
    }

    // The donor's profile as the Donors page opens it, over the real shell,
    // once its pledges have been read.
    DonorPledgesSection *openProfile(RowId donorId)
    {
        FinanceShell *shell = openShellAt(QStringLiteral("Donors"));
        auto *page = qobject_cast<DonorsPage *>(shell->entryPage());
        // The checks here are EXPECT with an explicit return, because gtest's ASSERT macros can be
        // used only in functions returning void. Callers assert on the returned pointer instead.
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_EQ(page->fiscalYear(), kYear);
        // The page opens a profile from a whole Donor, so the row is read back and matched by id.
        // An unknown id leaves m_profile null, and the caller gets nullptr.
        for (const Donor &donor : DonorStore(db()).getAllDonors().result()) {
            if (donor.id == donorId)
                m_profile = page->openProfile(donor);
        }
        EXPECT_NE(m_profile, nullptr);
        if (!m_profile)
            return nullptr;
        auto *section = m_profile->findChild<DonorPledgesSection *>();
        EXPECT_NE(section, nullptr);
        if (section) {
            // Without this wait a caller could compare rows before the first delivery, when the
            // table is still unfilled.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !section->isLoading(); }));
        }
        return section;
    }

    // "fund amount" of each of the donor's stored pledges of the year.
    QStringList storedPledges(RowId donorId)
    {
        // Reads the store afresh instead of asking the section, so a match shows that a write
        // reached the database. The amount is formatted without trailing zeros: 1200.0 becomes
        // "Building 1200".
        QStringList pledges;
        for (const PledgeProgress &p : PledgeStore(db()).getDonorPledgeProgress(donorId, kYear).result())
            pledges << QStringLiteral("%1 %2").arg(p.pledge.fund).arg(p.pledge.amount);
        return pledges;
    }

    // For dialogs that open some time after the click or key press. It polls until a child of type
    // T turns up anywhere below the parent; on timeout it records a failure and returns nullptr,
    // so callers assert before using the result.
    template <typename T> static T *waitForChild(const QObject *parent)
    {
        T *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (found = parent->findChild<T *>()) != nullptr; }));
        return found;
    }

    // Joins six columns so that one string comparison covers a row. The frequency is not among
    // them and needs its own check.
    static QString rowText(const DonorPledgeRow &row)
    {
        return QStringList{row.fundText,      row.pledgedText, row.givenText,
                           row.remainingText, row.percentText, row.statusText}
            .join(QLatin1Char('|'));
    }

    // Keeps the model's order, so comparing the list also checks the sorting.
    static QStringList rowTexts(const DonorPledgesSection *section)
    {
        QStringList texts;
        for (int r = 0; r < section->tableModel()->rowCount(); ++r)
            texts << rowText(*section->tableModel()->rowAt(r));
        return texts;
    }

    // Becomes null by itself when the profile is deleted, so it can't dangle.
    QPointer<DonorProfilePage> m_profile;
    // Held by pointer so that TearDown can end the fixed time at a chosen moment, not when the
    // fixture object is destroyed.
    std::unique_ptr<FixedClockScope> m_clock;
};

TEST_F(DonorPledgesSectionTest, ListsOnlyTheDonorsPledgesOfTheYearAndFollowsChanges)
{
    const RowId ada = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    const RowId ben = addDonor(QStringLiteral("Ben"), QStringLiteral("Okafor"));
    addPledge(ada, QStringLiteral("General"), 1200.0);
    addPledge(ada, QStringLiteral("Building"), 500.0);
    addPledge(ada, QStringLiteral("General"), 300.0, kYear - 1); // another year
    addPledge(ben, QStringLiteral("General"), 800.0);            // another donor
    addDonation(ada, 300.0, QDateTime(QDate(kYear, 4, 1), QTime(10, 0)));
    // Counting this gift too would show $380.00 given instead of $300.00.
    addDonation(ada, 80.0, QDateTime(QDate(kYear - 1, 12, 31), QTime(10, 0))); // not toward this year
    addDonation(ben, 800.0, QDateTime(QDate(kYear, 4, 1), QTime(10, 0)));

    DonorPledgesSection *section = openProfile(ada);
    ASSERT_NE(section, nullptr);
    // Stays attached to the end of the test, so it also watches the rows change below. Fatal mode
    // aborts the run at the first broken model rule.
    QAbstractItemModelTester tester(section->tableModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(section->fiscalYear(), kYear);
    // Sorted by fund, not by insertion: General was saved first but comes second. Its figures are
    // 300 of 1200, so 25% with 900 left; the gift was recorded without naming a fund and counts
    // toward General.
    EXPECT_EQ(rowTexts(section), (QStringList{"Building|$500.00|$0.00|$500.00|0%|No gifts yet",
                                              "General|$1200.00|$300.00|$900.00|25%|Behind"}));
    EXPECT_EQ(section->recordsText(), QStringLiteral("2 pledges"));
    EXPECT_EQ(section->table()->height(), section->table()->horizontalHeader()->sizeHint().height() +
                                              2 * section->table()->verticalHeader()->defaultSectionSize() +
                                              2)
        << "every row shows; the profile scrolls, not the table";
    // Pictures are written only when the variable is set. The window is resized here, after the
    // height check above, and given a moment to lay itself out before the grab.
    if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty()) {
        m_profile->window()->resize(1440, 2000);
        QTest::qWait(100);
        m_profile->grab().save(dir + QStringLiteral("/donor_profile_pledges.png"));
    }

    // A gift recorded elsewhere moves the bar; another donor's new pledge stays off the list.
    addDonation(ada, 900.0, QDateTime(QDate(kYear, 6, 1), QTime(10, 0)));
    addPledge(ben, QStringLiteral("Building"), 100.0);
    addPledge(ada, QStringLiteral("Missions"), 50.0);
    // The Missions pledge is written last, so its row is the one to wait for before comparing the
    // whole list. General now stands at 300 + 900 = 1200, exactly the pledge, which gives 100% and
    // Met.
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->tableModel()->rowCount() == 3; }));
    EXPECT_EQ(rowTexts(section), (QStringList{"Building|$500.00|$0.00|$500.00|0%|No gifts yet",
                                              "General|$1200.00|$1200.00|$0.00|100%|Met",
                                              "Missions|$50.00|$0.00|$50.00|0%|No gifts yet"}));
}

// Builds the section directly, because openProfile returns only after loading and the state before
// the first delivery would be missed.
TEST_F(DonorPledgesSectionTest, ADonorWithoutPledgesShowsTheEmptyStateOnlyOnceRead)
{
    const RowId ada = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    // A pledge of the year before exists, so the empty state has to mean "none this year", not
    // "none at all".
    addPledge(ada, QStringLiteral("General"), 1200.0, kYear - 1);
    Donor donor;
    donor.id = ada;
    donor.firstName = QStringLiteral("Ada");
    donor.lastName = QStringLiteral("Lovelace");
    DonorPledgesSection section(donor, kYear);
    section.resize(1000, 400);
    // A child of a hidden widget never reports itself visible, so without show() the later check
    // of the empty state could not succeed.
    section.show();
    // Before the first delivery nothing is claimed, and no pledge can be added without the funds.
    EXPECT_TRUE(section.isLoading());
    EXPECT_FALSE(section.emptyState()->isVisible());
    EXPECT_TRUE(section.recordsText().isEmpty());
    EXPECT_FALSE(section.addButton()->isEnabled());

    // This wait is the first to let events through; the checks above run before any result can be
    // delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !section.isLoading(); }));
    EXPECT_TRUE(section.emptyState()->isVisible());
    EXPECT_EQ(section.emptyState()->title(), QStringLiteral("No pledges for this year yet."));
    EXPECT_EQ(section.recordsText(), QStringLiteral("0 pledges"));
    EXPECT_TRUE(section.addButton()->isEnabled());
}

// Takes one pledge through its whole life, by button and by keyboard, checking after each step
// both the live row and the stored one.
TEST_F(DonorPledgesSectionTest, AddsEditsAndDeletesTheDonorsPledgesWithTheirLogEntries)
{
    const RowId ada = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    // A second donor in the database gives the picker's count of one below its meaning: it holds
    // the profile's donor, not everybody.
    addDonor(QStringLiteral("Ben"), QStringLiteral("Okafor"));
    DonorPledgesSection *section = openProfile(ada);
    ASSERT_NE(section, nullptr);

    click(section->addButton());
    auto *dialog = waitForChild<PledgeDialog>(section);
    ASSERT_NE(dialog, nullptr);
    // The pledge is this donor's: the picker shows them and cannot be changed.
    EXPECT_FALSE(dialog->donorField()->isEnabled());
    EXPECT_EQ(dialog->donorField()->shownText(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(dialog->donorField()->donors().size(), 1);
    dialog->fundField()->setValue(QStringLiteral("Building"));
    typeInto(dialog->amountField(), QStringLiteral("1200"));
    dialog->frequencyField()->setValue(QStringLiteral("Monthly"));
    if (const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR"); !dir.isEmpty())
        dialog->grab().save(dir + QStringLiteral("/donor_profile_add_pledge.png"));
    click(dialog->saveButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->tableModel()->rowCount() == 1; }));
    // The amount is stored as typed; choosing Monthly does not multiply or divide it.
    EXPECT_EQ(storedPledges(ada), QStringList{"Building 1200"});
    EXPECT_EQ(messageOf(section), QStringLiteral("Pledge added."));
    EXPECT_EQ(section->tableModel()->rowAt(0)->frequencyText, QStringLiteral("Monthly"));

    QTableView *table = section->table();
    table->setFocus();
    // F2 and Delete act on the current row, so one has to be chosen before the key is sent.
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_F2);
    QPointer<PledgeDialog> edit;
    // The title is checked as well because the closed add dialog has the same type and may still
    // be a child until it is deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        edit = section->findChild<PledgeDialog *>();
        return edit && edit->windowTitle() == QStringLiteral("Edit Pledge");
    }));
    EXPECT_FALSE(edit->donorField()->isEnabled());
    EXPECT_EQ(edit->donorField()->shownText(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(edit->amountField()->text(), QStringLiteral("1200.00"));
    typeInto(edit->amountField(), QStringLiteral("1500"));
    click(edit->saveButton());
    // An edit leaves the row count at 1, so the wait has to look at the new amount instead.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return section->tableModel()->rowAt(0)->pledgedText == QStringLiteral("$1500.00"); }));
    EXPECT_EQ(storedPledges(ada), QStringList{"Building 1500"});

    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Delete);
    auto *question = waitForChild<QuestionDialog>(section);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Delete pledge?"));
    // The question names the edited amount, not the 1200 the pledge began with.
    EXPECT_EQ(question->text(),
              QStringLiteral("This will permanently delete Ada Lovelace's pledge of $1500.00 to Building."));
    click(question->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->tableModel()->rowCount() == 0; }));
    EXPECT_TRUE(storedPledges(ada).isEmpty());
    // Waited for separately, since the row may disappear before the last log entry is written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logEntries().size() == 3; }));
    EXPECT_EQ(logEntries(),
              (QStringList{"Add Pledge|Ada Lovelace: $1200.00 to Building for 2026|Pledges",
                           "Edit Pledge|Ada Lovelace: $1500.00 to Building for 2026|Pledges",
                           "Delete Pledge|Ada Lovelace's pledge of $1500.00 to Building (2026)|Pledges"}));
    // "Pledge updated." and "Pledge deleted." wait their turn on the bar.
    EXPECT_EQ(PageMessageBar::of(section)->waitingCount(), 2);
}

TEST_F(DonorPledgesSectionTest, ARefusedWriteChangesNothing)
{
    const RowId ada = addDonor(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    addPledge(ada, QStringLiteral("General"), 1000.0);
    addPledge(ada, QStringLiteral("Building"), 200.0);
    DonorPledgesSection *section = openProfile(ada);
    ASSERT_NE(section, nullptr);
    // Asserted because the edit case below takes its pledge from row 0.
    ASSERT_EQ(section->tableModel()->rowCount(), 2);
    const QStringList before = rowTexts(section);

    // A second pledge to a fund the donor already pledged to, as a new one and as an edit.
    struct Case {
        const char *name;
        bool editing;
        const char *error;
    };
    for (const Case &c :
         {Case{"add", false,
               "Could not add pledge: This donor already has a pledge to the General fund for 2026."},
          Case{"edit", true,
               "Could not update pledge: This donor already has a pledge to the General fund for 2026."}}) {
        // Names the case in any failure message from this round of the loop.
        SCOPED_TRACE(c.name);
        // Row 0 is Building.
        PledgeDialog *dialog = c.editing
                                   ? section->openEditDialog(section->tableModel()->rowAt(0)->progress.pledge)
                                   : section->openAddDialog();
        QPointer<PledgeDialog> alive(dialog);
        dialog->fundField()->setValue(QStringLiteral("General"));
        typeInto(dialog->amountField(), QStringLiteral("500"));
        click(dialog->saveButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->errorText().isEmpty(); }));
        EXPECT_EQ(dialog->errorText(), QString::fromLatin1(c.error));
        // The guard is tested first, so isVisible() is not called on a dialog that has been
        // deleted.
        EXPECT_TRUE(alive && dialog->isVisible()) << "the dialog stays open with what was typed";
        EXPECT_FALSE(dialog->isSaving());
        // Closes this case's dialog before the next one opens its own.
        dialog->reject();
    }
    // Neither 500 was written: General keeps 1000, and the pledge being edited is still 200 to
    // Building.
    EXPECT_EQ(storedPledges(ada), (QStringList{"Building 200", "General 1000"}));
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_EQ(rowTexts(section), before);
}

} // namespace
} // namespace qf
