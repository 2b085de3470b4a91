// DonationDialog: loading the lists, finding donors and saving (the widgets
// are built in donation_dialog.cpp).
#include "ui/pages/donations/donation_dialog.h"

#include "base/domain/cents.h"
#include "base/domain/reserved_donor.h"
#include "base/format/amount_parser.h"
#include "base/format/document_names.h"
#include "base/format/fiscal_dates.h"
#include "base/format/money_format.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/donor_search.h"
#include "ui/kit/form_checks.h"
#include "ui/kit/page_message_bar.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qf {
// Runs the life of the gift form, from reading its lists to storing the gift. Several reads fill
// the members, and finishLoading() turns them into dropdown choices once all are in. From then on
// m_donor is the one record of who gives: typing, picking and the reset after a save change it
// through selectDonor(), and save() reads it. A save passes validate(), builds a new row or a
// changed copy of the stored one, and ends in saved(), which closes the dialog or clears it for
// the next gift. The dropdowns hand back indexes into m_funds, m_categories and m_methods, so
// those lists must stay as they were offered.
void DonationDialog::load()
{
    // The lists are read side by side; the form opens once all are back. The
    // special donor is stored last, so it stands for every special gift.
    FormLoad reads;
    // The special donor is kept out of m_donors, so neither the picker nor the typed search can
    // put an ordinary gift under it. This callback sets m_donor only for ordinary gifts and the
    // read further down only for special ones, so it does not matter which answer comes first.
    reads.read<QList<Donor>>(DonorStore().getAllDonors(), [this](const QList<Donor> &donors) {
        for (const Donor &donor : donors)
            if (!special_donor::isSpecialDonor(donor.firstName, donor.lastName))
                m_donors.append(donor);
        if (!m_special) {
            for (const Donor &donor : m_donors)
                if (m_editing && donor.id == m_editing->donorId)
                    m_donor = donor;
            if (!m_donor && !m_donors.isEmpty())
                m_donor = m_donors.first();
        }
    });
    reads.read<QList<Category>>(FundCategoryStore().getActiveCategories(),
                                [this](const QList<Category> &rows) { m_activeCategories = rows; });
    reads.read<QList<Fund>>(FundCategoryStore().getActiveFunds(),
                            [this](const QList<Fund> &rows) { m_activeFunds = rows; });
    // Only an edit needs these two: the full category list gives a name to a category that is no
    // longer active, and the deposit id decides whether amount, fund and method are locked.
    if (m_editing) {
        reads.read<QList<Category>>(FundCategoryStore().getAllCategories(),
                                    [this](const QList<Category> &rows) { m_allCategories = rows; });
        reads.read<std::optional<RowId>>(DonationStore().depositIdForDonation(m_editing->id),
                                         [this](const std::optional<RowId> &id) { m_depositId = id; });
    }
    if (m_special)
        reads.read<Donor>(DonorStore().getOrCreateSpecialDonationDonor(),
                          [this](const Donor &donor) { m_donor = donor; });
    FormDialog::load(std::move(reads), QStringLiteral("Could not load donation form"),
                     [this] { return finishLoading(); });
}

// Runs once every read has delivered, because the choices combine several lists with the donation
// being edited. The save buttons are enabled here.
QWidget *DonationDialog::finishLoading()
{
    const Donation *editing = m_editing ? &*m_editing : nullptr;
    // Each call below sets its own index to the entry to preselect: the first one for a new gift,
    // the donation's own for an edit.
    int fund = 0, category = 0, method = 0;
    m_funds = donation_form::fundChoices(m_activeFunds, editing, fund);
    m_categories = donation_form::categoryChoices(m_activeCategories, m_allCategories, editing, category);
    m_methods = donation_form::methodChoices(editing, method);
    offerChoices(m_fund, &m_funds, fund);
    offerChoices(m_category, &m_categories, category);
    offerChoices(m_method, &m_methods, method);
    // An empty list swaps the dropdown for its note. That can only happen for a new gift, since an
    // edit always has at least the entry that stands for the stored value.
    m_fund->setVisible(!m_funds.isEmpty());
    m_noFunds->setVisible(m_funds.isEmpty());
    m_category->setVisible(!m_categories.isEmpty());
    m_noCategories->setVisible(m_categories.isEmpty());
    // The special form has no picker. The donors go in before the selection, so that the picker
    // knows the donor it is asked to show.
    if (m_donorPicker) {
        m_donorPicker->setDonors(m_donors);
        selectDonor(m_donor);
    }
    // Remembered as the starting point: hasTypedValues() compares the current donor with this id
    // to tell whether an edit changed it.
    if (m_donor)
        m_loadedDonorId = m_donor->id;
    if (m_depositId) {
        // The deposit's total was built from these three values.
        m_amount->setReadOnly(true);
        m_fund->setEnabled(false);
        m_method->setEnabled(false);
        m_lockNote->setText(
            QStringLiteral("This donation is part of bank deposit %1: its amount, fund and method "
                           "cannot be changed.")
                .arg(depositNumber(*m_depositId)));
        m_lockNote->show();
    }
    m_save->setEnabled(true);
    if (m_saveAnother)
        m_saveAnother->setEnabled(true);
    // A new ordinary gift starts with the donor search. An edit starts at the amount, and a
    // special gift, new or edited, at its name.
    if (m_donorFind && !m_editing)
        return m_donorFind;
    return m_specialName ? static_cast<QWidget *>(m_specialName) : m_amount;
}

// Keeps m_donor and the picker in step, so change the donor here and not by setting the member
// alone. Passing no donor clears the selection. With an empty donor list the picker gives way to
// the note.
void DonationDialog::selectDonor(const std::optional<Donor> &donor)
{
    m_donor = donor;
    if (!m_donorPicker)
        return;
    m_donorPicker->setSelectedDonor(donor);
    const bool none = m_donors.isEmpty();
    m_donorPicker->setVisible(!none);
    m_noDonors->setVisible(none);
}

void DonationDialog::findDonor(bool enterPressed)
{
    // The selection follows the typed text on every keystroke: text that
    // stands for no single donor leaves none selected (the picker then shows
    // its hint), so a gift is never saved under a donor the text does not name.
    const QString text = m_donorFind->text().trimmed();
    // Empty text leaves the current selection alone. pickDonor() relies on this, as it clears the
    // text and still wants its donor kept, and it is why saved() has to deselect the donor itself.
    if (text.isEmpty()) {
        m_donorFindNote->hide();
        return;
    }
    const DonorLookup found = lookUpDonor(m_donors, text);
    selectDonor(found.donor);
    // A match on Enter moves on to the amount. Without a match only Enter shows the reason; while
    // the user is still typing the note stays hidden, since half a name often matches nobody yet.
    if (found.donor) {
        m_donorFindNote->hide();
        if (enterPressed)
            m_amount->setFocus();
    } else if (enterPressed) {
        showDonorFindNote();
    } else {
        m_donorFindNote->hide();
    }
}

// Called on Enter, on leaving the field and from validate(). It can trust m_donor because
// findDonor() has already brought it in line with the typed text, so text together with no donor
// means the lookup failed.
bool DonationDialog::showDonorFindNote()
{
    if (!m_donorFind || m_donor || m_donorFind->text().trimmed().isEmpty())
        return false;
    m_donorFindNote->setText(lookUpDonor(m_donors, m_donorFind->text()).note);
    m_donorFindNote->show();
    // Read out at once: the picker beside the field has fallen back to its hint.
    announceAlert(m_donorFindNote);
    return true;
}

void DonationDialog::pickDonor(const Donor &donor)
{
    // Chosen in the picker's dialog: the typed text no longer says who it is.
    m_donorFind->clear();
    m_donorFindNote->hide();
    selectDonor(donor);
}

bool DonationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_donorFind && event->type() == QEvent::KeyPress) {
        // Enter in the donor search picks the donor; it must not save the gift.
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            findDonor(true);
            // Returning true ends the key press here; passed on, it could reach the dialog's
            // default button and save.
            return true;
        }
    } else if (watched == m_donorFind && event->type() == QEvent::FocusOut) {
        // Leaving the field with text that names no one says so at once.
        showDonorFindNote();
    }
    return QDialog::eventFilter(watched, event);
}

// Compares the text fields with what they started from, and goes by the touched flags for the
// dropdowns and the date.
bool DonationDialog::hasTypedValues() const
{
    if (isLoading() || loadFailed())
        return false;
    // Reads one optional text of the stored donation, with a missing value as empty text. A
    // donation without a reference and an empty Reference field therefore count as equal, and a
    // new gift is compared with empty text throughout.
    const auto stored = [this](const OptionalText Donation::*field) {
        return m_editing ? ((*m_editing).*field).value_or(QString()) : QString();
    };
    if (m_amount->text() != m_initialAmountText ||
        m_reference->text() != stored(&Donation::referenceNumber) ||
        m_notes->toPlainText() != stored(&Donation::notes))
        return true;
    if (m_specialName && m_specialName->text() != stored(&Donation::specialDonationName))
        return true;
    // Text in the donor search counts even in an edit, although it is never stored itself.
    if (m_donorFind && !m_donorFind->text().trimmed().isEmpty())
        return true;
    // A new gift's lists and date are kept from one gift to the next; in an
    // edit every change counts.
    if (!m_editing)
        return false;
    // Having no donor counts as a value too: if donor 7 was loaded and the selection is now empty,
    // the donor has changed. A special gift has no donor to choose, so it is left out.
    const bool donorChanged =
        !m_special && (m_donor ? std::optional<RowId>(m_donor->id) : std::nullopt) != m_loadedDonorId;
    return m_fundTouched || m_categoryTouched || m_methodTouched || m_dateTouched || donorChanged;
}

// The date is stored as the first moment of the chosen day. The flag matters in an edit: without
// it save() keeps the stored date and its time of day, unless that date lies outside the fiscal
// year.
void DonationDialog::pickDate(const QDate &date)
{
    m_date = date.startOfDay();
    m_dateTouched = true;
}

// Has three results: nothing means the form can be saved, an empty string means the reason already
// stands beside a field, and any other text is for the message bar.
std::optional<QString> DonationDialog::validate()
{
    bool valid = true;
    // The amount of a deposited donation is locked, so it is not checked; the user could not
    // correct it anyway.
    const std::optional<QString> amount =
        m_depositId ? std::nullopt : donation_form::amountError(m_amount->text());
    m_amountError->setText(amount.value_or(QString()));
    m_amountError->setVisible(amount.has_value());
    valid = !amount;
    // Called even when the amount was refused, so that all field messages appear in one go and not
    // one per attempt.
    if (showDonorFindNote())
        valid = false;
    if (m_specialName) {
        const bool blank = m_specialName->text().trimmed().isEmpty();
        m_specialNameError->setText(blank ? QStringLiteral("Please enter a special donation name")
                                          : QString());
        m_specialNameError->setVisible(blank);
        valid = valid && !blank;
    }
    if (!valid)
        return QString();
    // Reached only when the fields themselves passed. For an ordinary gift it means that nobody is
    // selected and nothing is typed in the search, as unmatched text was refused above.
    if (!m_donor)
        return m_special ? QStringLiteral("Could not prepare the special donation system record.")
                         : QStringLiteral("Please select a donor.");
    if (m_categories.isEmpty())
        return QStringLiteral("Please select a category.");
    if (m_funds.isEmpty())
        return QStringLiteral("Please select a fund.");
    return std::nullopt;
}

// The message goes to the parent, normally the page behind the dialog; a dialog without a parent
// shows it itself.
void DonationDialog::showOutcome(const QString &message)
{
    PageMessageBar::showMessage(parentWidget() ? parentWidget() : this, message);
}

void DonationDialog::save(bool addAnother)
{
    // Nothing is saved before the lists are in or after their loading failed, and a save already
    // under way is not started again.
    if (isLoading() || isSaving() || loadFailed())
        return;
    if (const std::optional<QString> problem = validate()) {
        if (!problem->isEmpty())
            showOutcome(*problem);
        return;
    }
    // Disabled before the first wait: a second click cannot insert twice.
    setSaving(true);

    // shownValue() holds the position in the list as text: "2" means m_funds[2]. A position
    // outside the list would give an empty FormChoice and not a crash.
    const FormChoice fund = m_funds.value(m_fund->shownValue().toInt());
    const FormChoice category = m_categories.value(m_category->shownValue().toInt());
    const FormChoice method = m_methods.value(m_method->shownValue().toInt());
    const QString specialName = m_specialName ? m_specialName->text().trimmed() : QString();
    // validate() has made sure that there is a donor, so reading it here needs no further check.
    const Donor donor = *m_donor;
    const auto entry = [](const QString &action, const QString &details) {
        return ActivityLogService::entry(action, details, QStringLiteral("Donations"));
    };
    QFuture<void> write;
    double amount = 0;
    if (!m_editing) {
        // Relies on validate() having accepted this same text; an amount that does not parse would
        // leave nothing to dereference.
        amount = *parseAmount(m_amount->text());
        DonationsCompanion form;
        form.donorId = donor.id;
        form.categoryId = std::optional<RowId>(category.id);
        form.amount = amount;
        form.fund = fund.text;
        form.method = method.text;
        form.referenceNumber = form_checks::optionalText(m_reference->text());
        form.notes = form_checks::optionalText(m_notes->toPlainText());
        // A special gift is never tax deductible, and the edit branch below sets the same.
        form.taxDeductible = !m_special;
        form.receiptGenerated = false;
        form.deposited = false;
        form.isSpecialDonation = m_special;
        form.specialDonationName = m_special ? OptionalText(specialName) : OptionalText();
        form.donationDate = m_date;
        const QString details = m_special ? QStringLiteral("Special donation \"%1\" %2 assigned to %3")
                                                .arg(specialName, formatMoney(amount), fund.text)
                                          : QStringLiteral("Donation %1 from %2 %3")
                                                .arg(formatMoney(amount), donor.firstName, donor.lastName);
        // The new row's id is dropped so that insert and update both end as a QFuture<void> and
        // can share the code after the branches.
        write = DonationStore()
                    .insertDonation(form, entry(m_special ? QStringLiteral("Create Special Donation")
                                                          : QStringLiteral("Create Donation"),
                                                details))
                    .then([](RowId) {});
    } else {
        // What the user left alone is written back exactly as stored.
        Donation updated = *m_editing;
        // The texts are compared, not the numbers, so an amount the user did not touch is never
        // rebuilt from its formatted form.
        if (m_amount->text() != m_initialAmountText)
            updated.amount = *parseAmount(m_amount->text());
        // The stored entry must not be written by its id: for a donation without a category that
        // id is 0, and saving it would turn "none" into category 0. Its original value is used
        // instead.
        if (m_categoryTouched)
            updated.categoryId = category.stored ? m_editing->categoryId : std::optional<RowId>(category.id);
        if (m_fundTouched)
            updated.fund = fund.text;
        if (m_methodTouched)
            updated.method = method.text;
        if (!m_special)
            updated.donorId = donor.id;
        if (m_reference->text() != m_editing->referenceNumber.value_or(QString()))
            updated.referenceNumber = form_checks::optionalText(m_reference->text());
        if (m_notes->toPlainText() != m_editing->notes.value_or(QString()))
            updated.notes = form_checks::optionalText(m_notes->toPlainText());
        if (m_special) {
            if (m_specialName->text() != m_editing->specialDonationName.value_or(QString()))
                updated.specialDonationName = OptionalText(specialName);
            updated.taxDeductible = false;
        }
        // A stored date outside the dialog's fiscal year is replaced by m_date even when the user
        // left the date alone.
        if (m_dateTouched || !liesInFiscalYear(m_editing->donationDate, m_year))
            updated.donationDate = m_date;
        amount = updated.amount;
        const QString details =
            m_special
                ? QStringLiteral("Updated special donation \"%1\" %2").arg(specialName, formatMoney(amount))
                : QStringLiteral("Updated donation %1 for %2 %3")
                      .arg(formatMoney(amount), donor.firstName, donor.lastName);
        write = DonationStore()
                    .updateDonation(updated, entry(m_special ? QStringLiteral("Edit Special Donation")
                                                             : QStringLiteral("Edit Donation"),
                                                   details))
                    .then([](bool replaced) {
                        // Deleted meanwhile: nothing was stored, and the dialog says so.
                        if (!replaced)
                            throw std::runtime_error("This donation no longer exists.");
                    });
    }

    // The gift and its entry are stored together or not at all, so a failure
    // leaves the form open to try again without a second gift.
    const qint64 cents = toCents(amount);
    ActionStep::write(
        this, write,
        ActionOutcome<void>{m_editing ? QStringLiteral("Could not update donation")
                                      : QStringLiteral("Could not save donation"),
                            {},
                            [this, addAnother, cents](std::monostate) { saved(addAnother, cents); },
                            [this](const QString &) { setSaving(false); },
                            [this](const QString &text, bool) { showOutcome(text); }});
}

void DonationDialog::saved(bool addAnother, qint64 cents)
{
    if (!addAnother) {
        accept();
        return;
    }
    // Fast entry: keep date, fund, category and method; start the next envelope.
    ++m_sittingCount;
    // The total is kept in whole cents so that no rounding builds up: gifts of 25.00 and 10.50
    // make 2500 + 1050 = 3550 cents, and the line then speaks of 2 gifts.
    m_sittingCents = addCents(m_sittingCents, cents);
    m_sitting->setText(QStringLiteral("Entered this sitting: %1 %2 · %3")
                           .arg(m_sittingCount)
                           .arg(m_sittingCount == 1 ? QStringLiteral("gift") : QStringLiteral("gifts"))
                           .arg(formatMoney(fromCents(m_sittingCents))));
    m_sitting->show();
    // save() does nothing while a save is marked as running, so this must be reset before the next
    // gift can be stored. On the closing path above it no longer matters.
    setSaving(false);
    m_amount->clear();
    m_reference->clear();
    m_notes->clear();
    // The special form has no donor search, so it has to return before the lines below use
    // m_donorFind.
    if (m_specialName) {
        m_specialName->clear();
        m_specialName->setFocus();
        return;
    }
    m_donorFind->clear();
    m_donorFindNote->hide();
    // The next envelope must name its own donor; leaving the last one selected would let a gift be
    // saved under the wrong person.
    selectDonor(std::nullopt);
    m_donorFind->setFocus();
}

} // namespace qf
