/*
 * Drives the add and edit donor dialogs through their widgets against a test database, then checks
 * the stored rows, the log entries and the messages shown. A test opens a dialog over a host
 * widget, types into fields found by object name and saves through pressSave, which runs the event
 * loop until the save has an outcome. Dialogs delete themselves on close, so the tests hold them
 * in a QPointer and read a null pointer as a finished save. Success messages are then looked up on
 * the host, failure messages on the dialog that stayed open. SQL triggers stand in for database
 * failures.
 */
#include "ui/kit/question_dialog.h"
#include "ui/pages/donors/add_donor_dialog.h"
#include "ui/pages/donors/edit_donor_dialog.h"

#include "data/stores/donor_store.h"
#include "donors_widget_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qf {
namespace {

using test::DonorsWidgetTest;

// Gives the tests a host window plus helpers that open a dialog and save it. Tests that expect
// success wait for the dialog's destruction after pressSave, because the helper may return when
// the dialog is merely hidden.
class DonorDialogTest : public DonorsWidgetTest
{
protected:
    void SetUp() override
    {
        DonorsWidgetTest::SetUp();
        m_host = new QWidget;
        m_host->resize(1280, 900);
        m_host->show();
    }

    // Uses open(), which returns at once, so the test can go on typing and clicking while the
    // dialog is up. With WA_DeleteOnClose, closing destroys the dialog later from the event loop,
    // so callers must keep a QPointer and not the raw pointer.
    AddDonorDialog *openAdd()
    {
        auto *dialog = new AddDonorDialog(m_host);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return dialog;
    }

    // Reads the row from the store and hands the dialog that copy, so changes made to the table
    // after opening are not in it. An id without a match leaves a default-constructed Donor, so
    // pass one that addDonor returned.
    EditDonorDialog *openEdit(RowId id)
    {
        Donor donor;
        for (const Donor &d : DonorStore(db()).getAllDonors().result())
            if (d.id == id)
                donor = d;
        auto *dialog = new EditDonorDialog(donor, m_host);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        return dialog;
    }

    // Presses save and waits until the dialog either closed or asks about a duplicate.
    QuestionDialog *pressSave(QPointer<DonorDialog> dialog)
    {
        click(dialog, "donorDialogSave");
        // The wait ends when the dialog is gone, hidden, asking about a duplicate, or idle with a
        // message on its bar. The null test has to come first because the others dereference the
        // pointer. The isSaving() test keeps a message left by an earlier failed try from ending
        // the wait while a second save is still running.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !dialog || !dialog->isVisible() || dialog->duplicateWarning() ||
                   (!dialog->isSaving() && !messageOf(dialog).isEmpty());
        }));
        // Null is returned both after a successful save and after a reported failure, so callers
        // must also look at the dialog or its message to tell the two apart.
        return dialog ? qobject_cast<QuestionDialog *>(dialog->duplicateWarning()) : nullptr;
    }

    // Makes each insert into activity_logs fail with a known text, which the tests expect to find
    // in the dialog's message. The trigger stays until refuse_log is dropped, and creating it a
    // second time before that would fail. Waiting here makes sure it is in place before the save
    // starts.
    void refuseLogEntries()
    {
        db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                            "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
            .waitForFinished();
    }

    // Outlives the dialogs opened over it, which is why the success message can still be read here
    // once the dialog is gone.
    QWidget *m_host = nullptr;
};

// Covers the whole path of a new donor: padded text is trimmed, a phone of only blanks and an
// untouched family name both become null, and one log entry is written with the trimmed name.
TEST_F(DonorDialogTest, AddsADonorWithTrimmedNamesNullsAndALogEntry)
{
    QPointer<DonorDialog> dialog = openAdd();
    EXPECT_EQ(child<QLabel>(dialog, "donorDialogTitle")->text(), QStringLiteral("Add Donor"));
    // The three chips start checked, so the single click on receiveStatementsChip below turns it
    // off, and the stored false can only come from that click.
    for (const char *chip : {"activeDonorChip", "receiveStatementsChip", "taxDeductibleChip"})
        EXPECT_TRUE(child<QPushButton>(dialog, chip)->isChecked()) << chip;

    typeInto(dialog, "firstNameField", QStringLiteral("  Ruth "));
    typeInto(dialog, "lastNameField", QStringLiteral(" Okafor"));
    typeInto(dialog, "emailField", QStringLiteral(" ruth@example.org "));
    typeInto(dialog, "phoneField", QStringLiteral("   "));
    QTest::keyClicks(child<QPlainTextEdit>(dialog, "notesField"), QStringLiteral("Prefers mail"));
    click(dialog, "receiveStatementsChip");

    EXPECT_EQ(pressSave(dialog), nullptr);
    // Deletion is deferred to the event loop, so the dialog may be hidden but still alive when
    // pressSave returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));

    const QList<Donor> donors = DonorStore(db()).getAllDonors().result();
    ASSERT_EQ(donors.size(), 1);
    EXPECT_EQ(donors[0].firstName, QStringLiteral("Ruth"));
    EXPECT_EQ(donors[0].lastName, QStringLiteral("Okafor"));
    EXPECT_EQ(donors[0].email, OptionalText(QStringLiteral("ruth@example.org")));
    EXPECT_EQ(donors[0].phone, std::nullopt);
    EXPECT_EQ(donors[0].familyName, std::nullopt);
    EXPECT_EQ(donors[0].notes, OptionalText(QStringLiteral("Prefers mail")));
    EXPECT_TRUE(donors[0].activeDonor);
    EXPECT_FALSE(donors[0].receiveStatements);
    EXPECT_TRUE(donors[0].createdAt.isValid());
    // Comparing with a one-element list also proves that the save logged once. The padded input "
    // Ruth " and " Okafor" appears as "Ruth Okafor".
    EXPECT_EQ(logEntries(), QStringList{QStringLiteral("Create Donor|Created donor: Ruth Okafor|Donors")});
    EXPECT_EQ(messageOf(m_host), QStringLiteral("Donor saved successfully."));
}

// A last name of three blanks counts as missing. The error shows on the field's own label and the
// dialog never enters its saving state, so a plain click is enough and nothing has to be waited
// for.
TEST_F(DonorDialogTest, MissingLastNameIsReportedAndNothingIsWritten)
{
    QPointer<DonorDialog> dialog = openAdd();
    typeInto(dialog, "firstNameField", QStringLiteral("Ada"));
    typeInto(dialog, "lastNameField", QStringLiteral("   "));
    click(dialog, "donorDialogSave");

    auto *lastError = child<QLabel>(dialog, "lastNameError");
    EXPECT_TRUE(lastError->isVisible());
    EXPECT_EQ(lastError->text(), QStringLiteral("Last Name is required"));
    EXPECT_FALSE(child<QLabel>(dialog, "firstNameError")->isVisible());
    EXPECT_FALSE(dialog->isSaving());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(DonorStore(db()).getAllDonors().result().isEmpty());
}

// One row of the duplicate table. An empty email or envelope means the field is left blank, and
// warns tells whether saving must raise the question.
struct DuplicateCase {
    const char *name;
    const char *first, *last, *email, *envelope;
    bool warns;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// output instead of the raw bytes of the struct.
void PrintTo(const DuplicateCase &c, std::ostream *os)
{
    *os << c.name;
}

class DuplicateRule : public DonorDialogTest, public testing::WithParamInterface<DuplicateCase>
{
};

// Existing donors: "Mary Ann" "Lopez" without e-mail or envelope, and
// "Sam" "Hill" with sam@example.org and envelope 12.
TEST_P(DuplicateRule, WarnsOnNameEmailOrEnvelopeAfterNormalising)
{
    const DuplicateCase &c = GetParam();
    addDonor(QStringLiteral("Mary Ann"), QStringLiteral("Lopez"));
    addDonor(QStringLiteral("Sam"), QStringLiteral("Hill"), QStringLiteral("sam@example.org"),
             QStringLiteral("12"));

    QPointer<DonorDialog> dialog = openAdd();
    typeInto(dialog, "firstNameField", QString::fromUtf8(c.first));
    typeInto(dialog, "lastNameField", QString::fromUtf8(c.last));
    typeInto(dialog, "emailField", QString::fromUtf8(c.email));
    typeInto(dialog, "envelopeNumberField", QString::fromUtf8(c.envelope));
    QuestionDialog *warning = pressSave(dialog);
    EXPECT_EQ(warning != nullptr, c.warns);
    // Cancelling must leave the form open and write nothing. The assertion on the pointer guards
    // the dereference after it.
    if (warning) {
        warning->cancelButton()->click();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
    }
    // Two donors exist beforehand, so a declined warning leaves 2 and a save without a warning
    // gives 3.
    EXPECT_EQ(DonorStore(db()).getAllDonors().result().size(), c.warns ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateRule,
    testing::Values(DuplicateCase{"LetterCase", "MARY ANN", "lopez", "", "", true},
                    DuplicateCase{"SurroundingBlanks", "  Mary Ann ", " Lopez  ", "", "", true},
                    DuplicateCase{"DoubledInnerBlanks", "Mary  Ann", "Lopez", "", "", true},
                    DuplicateCase{"SameEmailOtherName", "Samuel", "Hillman", " SAM@example.org ", "", true},
                    DuplicateCase{"SameEnvelopeOtherName", "Zed", "Moss", "", " 12 ", true},
                    DuplicateCase{"BothWithoutEmailAreNotDuplicates", "Mary", "Lopez", "", "", false},
                    DuplicateCase{"OtherEnvelope", "Zed", "Moss", "", "121", false}),
    [](const testing::TestParamInfo<DuplicateCase> &info) { return std::string(info.param.name); });

// Takes one dialog through both answers: cancelling returns to a usable form with its values kept,
// and confirming on the next save stores the second donor.
TEST_F(DonorDialogTest, DeclinedWarningKeepsTheFormAndCreateAnywaySaves)
{
    addDonor(QStringLiteral("Maria"), QStringLiteral("Lopez"));
    QPointer<DonorDialog> dialog = openAdd();
    typeInto(dialog, "firstNameField", QStringLiteral("maria"));
    typeInto(dialog, "lastNameField", QStringLiteral("LOPEZ"));
    typeInto(dialog, "cityField", QStringLiteral("Austin"));

    QuestionDialog *warning = pressSave(dialog);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->windowTitle(), QStringLiteral("Possible Duplicate Donor"));
    EXPECT_EQ(warning->text(),
              QStringLiteral("A donor with the same name, email, or envelope number may already "
                             "exist.\n\nExisting donor: Maria Lopez\n\nDo you want to create this "
                             "donor anyway?"));
    EXPECT_EQ(warning->confirmButton()->text(), QStringLiteral("Create Anyway"));
    warning->cancelButton()->click();

    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isSaving());
    EXPECT_TRUE(child<QPushButton>(dialog, "donorDialogSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(dialog, "donorDialogCancel")->isEnabled());
    EXPECT_EQ(dialog->values().city, QStringLiteral("Austin"));
    EXPECT_EQ(DonorStore(db()).getAllDonors().result().size(), 1);

    // Declining is not remembered. Saving again repeats the check and raises the question anew, so
    // the pointer from the first round must be replaced.
    warning = pressSave(dialog);
    ASSERT_NE(warning, nullptr);
    warning->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    EXPECT_EQ(DonorStore(db()).getAllDonors().result().size(), 2);
    // The declined try left no entry, and the name is stored as typed: case is ignored for
    // comparing, not changed for saving.
    EXPECT_EQ(logEntries(), QStringList{QStringLiteral("Create Donor|Created donor: maria LOPEZ|Donors")});
}

// The form still holds the donor's own name and e-mail, which would match the stored row if the
// check did not leave out the donor being edited. A null result from pressSave shows that it does.
TEST_F(DonorDialogTest, EditIgnoresTheDonorItselfKeepsIdAndStoresClearedFieldsAsNull)
{
    const RowId id = addDonor(QStringLiteral("Ruth"), QStringLiteral("Okafor"),
                              QStringLiteral("ruth@example.org"), QStringLiteral("7"));
    QPointer<DonorDialog> dialog = openEdit(id);
    EXPECT_EQ(child<QLabel>(dialog, "donorDialogTitle")->text(), QStringLiteral("Edit Donor"));
    typeInto(dialog, "envelopeNumberField", QString()); // cleared
    typeInto(dialog, "phoneField", QStringLiteral("555-0100"));

    EXPECT_EQ(pressSave(dialog), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    const QList<Donor> donors = DonorStore(db()).getAllDonors().result();
    ASSERT_EQ(donors.size(), 1);
    EXPECT_EQ(donors[0].id, id);
    // The donor began with envelope 7. Emptying the field must store null and not an empty text.
    EXPECT_EQ(donors[0].envelopeNumber, std::nullopt);
    EXPECT_EQ(donors[0].phone, OptionalText(QStringLiteral("555-0100")));
    EXPECT_EQ(logEntries(), QStringList{QStringLiteral("Edit Donor|Updated donor: Ruth Okafor|Donors")});
    EXPECT_EQ(messageOf(m_host), QStringLiteral("Donor updated successfully."));
}

// Nothing is typed here: saving an unchanged edit form runs the duplicate check too. The two
// addresses differ only in letter case, and the warning must name Sam, not Ruth, who is being
// edited.
TEST_F(DonorDialogTest, EditWarnsWhenAnotherDonorSharesTheEmail)
{
    const RowId id =
        addDonor(QStringLiteral("Ruth"), QStringLiteral("Okafor"), QStringLiteral("home@example.org"));
    addDonor(QStringLiteral("Sam"), QStringLiteral("Okafor"), QStringLiteral("Home@Example.org"));
    QPointer<DonorDialog> dialog = openEdit(id);
    QuestionDialog *warning = pressSave(dialog);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->text().contains(QStringLiteral("Existing donor: Sam Okafor")));
    EXPECT_TRUE(warning->text().endsWith(QStringLiteral("Do you want to update this donor anyway?")));
    EXPECT_EQ(warning->confirmButton()->text(), QStringLiteral("Update Anyway"));
    warning->confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    EXPECT_EQ(logEntries().size(), 1);
}

// The trigger rejects the donor row itself, so the failure comes from the database after the form
// has passed its own checks. The dialog must stay open, become usable again and leave no log
// entry.
TEST_F(DonorDialogTest, AFailedInsertIsReportedAndTheDialogLeavesItsSavingState)
{
    db().customStatement(QStringLiteral("CREATE TRIGGER refuse_donors BEFORE INSERT ON donors "
                                        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"))
        .waitForFinished();
    QPointer<DonorDialog> dialog = openAdd();
    typeInto(dialog, "firstNameField", QStringLiteral("Ada"));
    typeInto(dialog, "lastNameField", QStringLiteral("Byron"));
    EXPECT_EQ(pressSave(dialog), nullptr);

    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isSaving());
    EXPECT_TRUE(child<QPushButton>(dialog, "donorDialogSave")->isEnabled());
    // Prefix and cause are checked separately, which leaves room for other text around the one
    // raised by the trigger.
    EXPECT_TRUE(messageOf(dialog).startsWith(QStringLiteral("Could not save donor: ")));
    EXPECT_TRUE(messageOf(dialog).contains(QStringLiteral("disk is full")));
    EXPECT_TRUE(logEntries().isEmpty());
}

// Checks the time between the click and the finished write: the buttons are disabled, closing is
// refused, and the dialog goes away by itself once donor and log entry are stored.
TEST_F(DonorDialogTest, WhileSavingNothingDismissesTheDialogAndTheDonorIsStoredWithItsEntry)
{
    QPointer<DonorDialog> dialog = openAdd();
    typeInto(dialog, "firstNameField", QStringLiteral("Ada"));
    typeInto(dialog, "lastNameField", QStringLiteral("Byron"));
    // Keep the database busy so the save is still on its way.
    const auto busy =
        db().customSelect(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                         "WHERE x < 3000000) SELECT count(*) FROM c"));
    // Clicked directly because pressSave would wait until the saving state was over. The recursive
    // query counting to 3,000,000 was issued first, so the write has to wait behind it while the
    // next checks run.
    child<QPushButton>(dialog, "donorDialogSave")->click();
    ASSERT_TRUE(dialog->isSaving());
    for (const char *button : {"donorDialogSave", "donorDialogCancel", "donorDialogClose"})
        EXPECT_FALSE(child<QPushButton>(dialog, button)->isEnabled()) << button;
    EXPECT_EQ(child<QLabel>(dialog, "donorDialogSaveLabel")->text(), QStringLiteral("Saving..."));

    // Esc and the window's close button are ignored until the donor is written.
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isSaving());

    // No further click is needed; the earlier close attempts were ignored, and the dialog closes
    // itself when the write is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
    EXPECT_EQ(DonorStore(db()).getAllDonors().result().size(), 1);
    EXPECT_EQ(logEntries(), QStringList{QStringLiteral("Create Donor|Created donor: Ada Byron|Donors")});
    EXPECT_EQ(messageOf(m_host), QStringLiteral("Donor saved successfully."));
}

// Donor and log entry are stored together or not at all: when the entry is refused, the donor
// change must be undone as well. This is run for adding and for editing, each followed by a
// successful retry.
TEST_F(DonorDialogTest, ARefusedLogEntryStoresNothingAndTheFormCanBeSavedAgain)
{
    const RowId ruth = addDonor(QStringLiteral("Ruth"), QStringLiteral("Okafor"));
    // Here refused is the message expected on the dialog after the first try, entry the sole log
    // row after the retry, and done the message expected on the host.
    struct Case {
        const char *name;
        bool edit;
        QString refused;
        QString entry;
        QString done;
    };
    const QList<Case> cases = {
        {"add", false, QStringLiteral("Could not save donor: The log is full."),
         QStringLiteral("Create Donor|Created donor: Ada Byron|Donors"),
         QStringLiteral("Donor saved successfully.")},
        {"edit", true, QStringLiteral("Could not update donor: The log is full."),
         QStringLiteral("Edit Donor|Updated donor: Ruth Okafor|Donors"),
         QStringLiteral("Donor updated successfully.")},
    };
    // Both rounds share one database, so the edit round starts with Ruth and the Ada stored by the
    // add round.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delete m_host; // a page of its own, so no earlier message is still on its bar
        m_host = new QWidget;
        m_host->resize(1280, 900);
        m_host->show();
        // Removes the entry logged by the previous round, which would otherwise fail the check
        // that the refused save logged nothing.
        db().customStatement(QStringLiteral("DELETE FROM activity_logs")).waitForFinished();
        refuseLogEntries();
        const QList<Donor> before = DonorStore(db()).getAllDonors().result();
        // The cast is needed because the two branches return pointers to different dialog classes,
        // and the conditional operator finds no common type for them unaided.
        QPointer<DonorDialog> dialog = c.edit ? static_cast<DonorDialog *>(openEdit(ruth)) : openAdd();
        if (c.edit) {
            typeInto(dialog, "cityField", QStringLiteral("Austin"));
        } else {
            typeInto(dialog, "firstNameField", QStringLiteral("Ada"));
            typeInto(dialog, "lastNameField", QStringLiteral("Byron"));
        }
        EXPECT_EQ(pressSave(dialog), nullptr);

        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isSaving());
        EXPECT_EQ(messageOf(dialog), c.refused);
        // Whole rows are compared, not just their number, so an edit that had slipped through with
        // the new city would be noticed.
        EXPECT_EQ(DonorStore(db()).getAllDonors().result(), before);
        EXPECT_TRUE(logEntries().isEmpty());

        // Once the log takes entries again the same form saves once.
        db().customStatement(QStringLiteral("DROP TRIGGER refuse_log")).waitForFinished();
        // Nothing is typed again, so this also shows that the form kept its values through the
        // failure.
        EXPECT_EQ(pressSave(dialog), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog; }));
        const QList<Donor> after = DonorStore(db()).getAllDonors().result();
        // Adding goes from 1 row to 2, while editing stays at 2.
        EXPECT_EQ(after.size(), before.size() + (c.edit ? 0 : 1));
        // Austin is typed only in the edit round, so it must be found on exactly one donor there
        // and on none after the add.
        EXPECT_EQ(
            std::count_if(after.cbegin(), after.cend(),
                          [](const Donor &d) { return d.city == OptionalText(QStringLiteral("Austin")); }),
            c.edit ? 1 : 0);
        EXPECT_EQ(logEntries(), QStringList{c.entry});
        EXPECT_EQ(messageOf(m_host), c.done);
    }
}

// An update that finds no row must be reported as a failure, not pass as a success.
TEST_F(DonorDialogTest, EditOfADonorDeletedMeanwhileSaysSoAndRecordsNothing)
{
    const RowId ruth = addDonor(QStringLiteral("Ruth"), QStringLiteral("Okafor"));
    QPointer<DonorDialog> dialog = openEdit(ruth);
    // The row is removed behind the open dialog, which goes on working with its own copy.
    DonorStore(db()).deleteDonor(ruth).waitForFinished();
    typeInto(dialog, "cityField", QStringLiteral("Austin"));
    EXPECT_EQ(pressSave(dialog), nullptr);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(messageOf(dialog), QStringLiteral("Could not update donor: This donor no longer exists."));
    // The save must not bring the deleted donor back as a new row.
    EXPECT_TRUE(DonorStore(db()).getAllDonors().result().isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

} // namespace
} // namespace qf
