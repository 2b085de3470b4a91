/*
 * Drives an import dialog through four pages: pick a file, map its columns, review the rows, store
 * them. goNext starts the work of the current page on a background or database thread, and the
 * continuation on the UI thread puts the results into members and then moves to the next page. The
 * table, reference data and review are held as shared pointers to const, so a background job can
 * read them while the UI keeps showing them. m_generation numbers the reviews, and its copy in
 * m_alive lets a running job see that it has been overtaken. m_busy blocks the buttons during any
 * job, while m_committing also blocks closing.
 */
#include "ui/pages/import/import_wizard.h"

#include "data/activity/activity_log_service.h"

#include "base/async/background_task.h"
#include "base/async/ui_continuation.h"
#include "base/format/money_format.h"
#include "data/database/database_provider.h"
#include "data/stores/import_store.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/donor_picker_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

namespace qf {
namespace {

// Exactly 1 takes the singular; 0 takes the plural, as in "0 rows".
QString plural(qsizetype count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

} // namespace

ImportWizard::ImportWizard(ImportKind kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
    m_mapping.kind = kind;
    buildFrame();
    // The lambda holds its own reference to the counter, because the wizard's members are already
    // gone when QObject emits destroyed. Generations count up from 0, so -1 matches none of them
    // and a review still running sees itself as stale.
    connect(this, &QObject::destroyed, [alive = m_alive] { alive->store(-1); });
    // Needs the widgets from buildFrame, since showStep and updateButtons use them without null
    // checks.
    showStep(Step::ChooseFile);
}

ImportWizard::~ImportWizard() = default;

void ImportWizard::showStep(Step step)
{
    m_step = step;
    // The pages in the stack must be in the order of the Step enum, since its number is used as
    // the index.
    m_steps->setCurrentIndex(int(step));
    for (int i = 0; i < 4; ++i) {
        // At Review (2), labels 0 and 1 are passed, 2 is current and 3 is neither.
        m_stepLabels[i]->setProperty("current", i == int(step));
        m_stepLabels[i]->setProperty("passed", i < int(step));
        // Qt does not reapply style sheet rules when a dynamic property changes; unpolish and
        // polish make the new values show.
        m_stepLabels[i]->style()->unpolish(m_stepLabels[i]);
        m_stepLabels[i]->style()->polish(m_stepLabels[i]);
    }
    m_problem->hide();
    updateButtons();
}

// With the default total of 0 the range is 0 to 0, which QProgressBar draws as a moving bar
// without a figure. A status survives only while busy: when `busy` is false, updateButtons at the
// end replaces it with its own hint or clears it.
void ImportWizard::setBusy(bool busy, const QString &status, int done, int total)
{
    m_busy = busy;
    m_progress->setVisible(busy);
    m_progress->setRange(0, total);
    m_progress->setValue(done);
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
    updateButtons();
}

void ImportWizard::showProblem(const QString &message)
{
    m_problem->setText(message);
    m_problem->show();
    announceAlert(m_problem);
}

// Tells whether the current page is complete. `why` must not be null; it is written when a page
// lacks something, and left alone on success and on the Done page.
bool ImportWizard::canGoNext(QString *why) const
{
    switch (m_step) {
    case Step::ChooseFile:
        if (m_path->text().trimmed().isEmpty()) {
            *why = QStringLiteral("Choose a file first.");
            return false;
        }
        return true;
    case Step::MapColumns:
        if (m_kind == ImportKind::Gifts) {
            if (!m_mapping.has(ImportField::Date) || !m_mapping.has(ImportField::Amount)) {
                *why = QStringLiteral("Choose the columns that hold the date and the amount.");
                return false;
            }
            // False when guessMapping found the date order ambiguous, so a date such as 3/4/2025
            // is not read by a mere guess.
            if (!m_dateOrderChosen) {
                *why = QStringLiteral("The dates read both as M/D/Y and D/M/Y: choose their order.");
                return false;
            }
        }
        // One mapped key field is enough. A full name also counts when first and last name are
        // both mapped; a first name alone does not.
        for (const ImportField key : donorKeyFields()) {
            const bool named = key == ImportField::FullName ? m_mapping.has(ImportField::FullName) ||
                                                                  (m_mapping.has(ImportField::FirstName) &&
                                                                   m_mapping.has(ImportField::LastName))
                                                            : m_mapping.has(key);
            if (named)
                return true;
        }
        *why =
            m_kind == ImportKind::Gifts
                ? QStringLiteral("Choose a column that names the donor: envelope, e-mail, donor ID or name.")
                : QStringLiteral("Choose the columns that hold the donor's name.");
        return false;
    case Step::Review:
        // Kept duplicates and donor picks change this count, so the answer is asked again after
        // each rebuilt review.
        if (!m_review || m_review->importedRows() == 0) {
            *why = QStringLiteral("No row of this file would be imported.");
            return false;
        }
        return true;
    case Step::Done:
        return false;
    }
    return false;
}

// Derives the buttons from m_step, m_busy, m_committing and canGoNext. Whatever changes one of
// these has to call it afterwards, as showStep and setBusy do.
void ImportWizard::updateButtons()
{
    QString why;
    const bool ready = canGoNext(&why);
    m_back->setVisible(m_step == Step::MapColumns || m_step == Step::Review);
    m_back->setEnabled(!m_busy);
    m_next->setVisible(m_step != Step::Done);
    m_next->setEnabled(!m_busy && ready);
    m_next->setToolTip(ready ? QString() : why);
    // What keeps Next back is said beside it, not only in its tooltip.
    if (!m_busy) {
        // Only the mapping page spells out the reason here; on the others it stays in the tooltip.
        // While busy the line is left alone, as it then holds the progress text.
        const bool tell = !ready && m_step == Step::MapColumns;
        m_status->setText(tell ? why : QString());
        m_status->setVisible(tell);
    }
    const QString nextText = m_step == Step::Review ? QStringLiteral("Import") : QStringLiteral("Next");
    m_next->setText(nextText);
    m_next->setAccessibleName(nextText);
    m_cancel->setText(m_step == Step::Done ? QStringLiteral("Close") : QStringLiteral("Cancel"));
    // Reading and reviewing can be cancelled by closing the wizard; storing cannot.
    m_cancel->setEnabled(!m_committing);
}

void ImportWizard::reject()
{
    if (m_committing)
        return; // the store decides; the outcome comes back here
    QDialog::reject();
}

void ImportWizard::goNext()
{
    // Checked here as well as on the button, because goNext is public and can be called directly.
    if (m_busy)
        return;
    QString why;
    if (!canGoNext(&why)) {
        showProblem(why);
        return;
    }
    // These calls only start the work. The page changes in their continuations, so after a failure
    // the user stays on the same page with the message shown.
    switch (m_step) {
    case Step::ChooseFile:
        readFile();
        break;
    case Step::MapColumns:
        startReview();
        break;
    case Step::Review:
        commit();
        break;
    case Step::Done:
        break;
    }
}

void ImportWizard::goBack()
{
    if (m_busy)
        return;
    m_alive->store(++m_generation); // a review still being built is no longer wanted
    if (m_step == Step::Review)
        showStep(Step::MapColumns);
    else if (m_step == Step::MapColumns)
        showStep(Step::ChooseFile);
}

// ---- Choose a file ------------------------------------------------------

void ImportWizard::readFile()
{
    const QString path = m_path->text().trimmed();
    const QVariant chosen = m_delimiter->shownValue();
    // The dropdown's value is a character code: 59 gives ';'. Zero or less, or a value that is no
    // number, passes no delimiter to readCsvFile.
    const std::optional<char> delimiter =
        chosen.toInt() > 0 ? std::optional<char>(char(chosen.toInt())) : std::optional<char>();
    setBusy(true, QStringLiteral("Reading the file…"));
    m_problem->hide();
    AppDatabase *db = &appDatabase(); // resolved on the UI thread
    // The file, the donors, funds and categories to match against, and the
    // mapping this layout had last time; the pool thread waits for the
    // database thread, never the UI thread.
    runInBackground([path, delimiter, db] {
        FileReading reading;
        reading.table = std::make_shared<const CsvTable>(readCsvFile(path, delimiter));
        reading.reference = ImportStore(*db).loadReference().result();
        // Has to follow the reading of the file, since the key is made from its header.
        reading.remembered = ImportStore(*db).findLayoutMapping(layoutKey(reading.table->header)).result();
        return reading;
    })
        .then(uiContext(), guarded(this, [this](FileReading reading) { fileRead(std::move(reading)); }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      setBusy(false, {});
                      showProblem(message);
                  }));
}

void ImportWizard::fileRead(FileReading reading)
{
    m_table = std::move(reading.table);
    m_reference = std::make_shared<const ImportReference>(std::move(reading.reference));
    // Picks and kept duplicates are stored by row number, which means nothing in another file.
    m_choices = {};
    m_layoutRemembered = false;
    std::optional<ImportMapping> mapping;
    if (reading.remembered)
        mapping = ImportMapping::fromJson(*reading.remembered, int(m_table->header.size()));
    // A remembered mapping is used only if it parses against this header's column count and was
    // made for the same kind of import; otherwise the columns are guessed. A remembered one counts
    // as having its date order settled.
    if (mapping && mapping->kind == m_kind) {
        m_mapping = *mapping;
        m_layoutRemembered = true;
        m_dateOrderChosen = true;
    } else {
        m_mapping = guessMapping(m_kind, *m_table);
        m_dateOrderChosen = !m_mapping.dateOrderAmbiguous;
    }
    // One arg call with several texts fills the places in a single pass, so a file name containing
    // "%2" is not itself filled in.
    m_fileFacts->setText(
        QStringLiteral("%1 · %2 · %3 separated · %4")
            .arg(m_table->fileName, m_table->encoding, delimiterName(m_table->delimiter),
                 plural(m_table->records.size(), QStringLiteral("row"), QStringLiteral("rows"))));
    setBusy(false, {});
    renderMapping();
    showStep(Step::MapColumns);
}

// ---- Review -----------------------------------------------------------------

void ImportWizard::startReview()
{
    // Entering from the mapping page starts the row choices afresh. Values set by mapValue are
    // kept, as they live in m_mapping.
    m_choices = {};
    rebuildReview(/*readStoredGifts=*/true);
}

// Builds the whole review again from copies of the mapping and choices, so the job never reads
// members that the UI may change meanwhile. With `readStoredGifts` it also loads the reference
// data and stored gifts anew; later rounds reuse those kept in m_reference.
void ImportWizard::rebuildReview(bool readStoredGifts)
{
    const std::shared_ptr<const CsvTable> table = m_table;
    const std::shared_ptr<const ImportReference> known = m_reference;
    const ImportMapping mapping = m_mapping;
    const ReviewChoices choices = m_choices;
    const int generation = ++m_generation;
    // Told before the work starts, so it never takes itself for stale.
    m_alive->store(generation);
    AppDatabase *db = readStoredGifts ? &appDatabase() : nullptr;
    setBusy(true, QStringLiteral("Reviewing %1…")
                      .arg(plural(table->records.size(), QStringLiteral("row"), QStringLiteral("rows"))));
    runInBackground([table, known, mapping, choices, db, generation, alive = m_alive] {
        ReviewResult result;
        result.reference = known;
        StoredGiftsReader readStoredGifts;
        if (db) {
            // Donors and funds as they are now, and the stored gifts of the
            // file's days for the duplicate check, kept for the later rounds.
            auto fresh = std::make_shared<ImportReference>(ImportStore(*db).loadReference().result());
            // `fresh` and result.reference are the same object, so the gifts filled in here reach
            // m_reference with the result and need no second query.
            readStoredGifts = [db, fresh](const DateSpan &span) {
                fresh->gifts = ImportStore(*db).loadStoredGifts(span.first, span.last).result();
                return fresh->gifts;
            };
            result.reference = fresh;
        }
        // If review 3 is running and a row action starts review 4, the counter holds 4 and this
        // turns true for review 3.
        const auto stale = [alive, generation] { return alive->load() != generation; };
        result.review = std::make_shared<const ImportReview>(
            buildImportReview(*table, mapping, *result.reference, choices, -1, stale, readStoredGifts));
        result.displays = reviewDisplays(result.review);
        return result;
    })
        .then(uiContext(), guarded(this,
                                   [this, generation](ReviewResult result) {
                                       // Still needed besides `stale`: an older review may have
                                       // finished before the newer one began, with its result
                                       // waiting in the UI queue.
                                       if (generation != m_generation)
                                           return; // a newer review is on its way
                                       // Replaced together, because the index in each display
                                       // refers to the rows of this very review.
                                       m_reference = result.reference;
                                       m_review = result.review;
                                       m_displays = result.displays;
                                       setBusy(false, {});
                                       renderReview();
                                       if (m_step != Step::Review)
                                           showStep(Step::Review);
                                       else
                                           updateButtons();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this, generation](const QString &message) {
                      // The busy state now belongs to the newer review; clearing it here would
                      // enable the buttons too early.
                      if (generation != m_generation)
                          return;
                      setBusy(false, {});
                      showProblem(QStringLiteral("Could not review the file: ") + message);
                  }));
}

void ImportWizard::pickDonor(int reviewRow, RowId donorId)
{
    if (!m_review || reviewRow < 0 || reviewRow >= m_review->rows.size())
        return;
    // Stored by the row's number rather than its index in the review, and a later pick for the row
    // replaces the earlier one.
    m_choices.donorPicks.insert(m_review->rows.at(reviewRow).rowNumber, donorId);
    rebuildReview();
}

void ImportWizard::toggleKeep(int reviewRow)
{
    if (!m_review || reviewRow < 0 || reviewRow >= m_review->rows.size())
        return;
    const int number = m_review->rows.at(reviewRow).rowNumber;
    // remove tells whether the number was there, so a first call keeps row 7 and a second one
    // undoes it.
    if (!m_choices.keptDuplicates.remove(number))
        m_choices.keptDuplicates.insert(number);
    rebuildReview();
}

void ImportWizard::mapValue(ImportField field, const QString &key, const QString &target)
{
    m_mapping.values[field].insert(key, target);
    // On other pages the value waits in the mapping for the next review.
    if (m_step == Step::Review)
        rebuildReview();
}

void ImportWizard::onReviewAction(int row, int action)
{
    const ReviewRowDisplay *display = m_reviewModel->rowAt(row);
    if (!display || !m_review)
        return;
    // `row` counts the rows the model shows; the display's index leads back to the row in
    // m_review, which pickDonor and toggleKeep expect.
    const int index = int(display->index);
    if (action == int(ReviewRowAction::ToggleKeep)) {
        if (display->canKeep())
            toggleKeep(index);
        return;
    }
    if (!display->canPickDonor())
        return;
    const ReviewRow &source = m_review->rows.at(index);
    auto *picker = new DonorPickerDialog(m_reference->donors, source.donorId, this);
    picker->setObjectName(QStringLiteral("importDonorPicker"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker, index] {
        if (const std::optional<Donor> donor = picker->chosenDonor())
            pickDonor(index, donor->id);
    });
    // Returns at once, so the picker lives on the heap, deletes itself on closing and reports
    // through accepted.
    picker->open();
}

// ---- Import -----------------------------------------------------------------

void ImportWizard::commit()
{
    // Relies on goNext, where canGoNext has made sure that a review exists and has rows to import.
    ImportPlan plan = planFromReview(*m_review);
    // readFile looks up a remembered mapping by this same key when a file with such a header comes
    // again.
    plan.layoutKey = layoutKey(m_table->header);
    plan.layoutMapping = m_mapping.toJson();
    const QString what =
        m_kind == ImportKind::Gifts
            ? QStringLiteral("%1 (%2) and %3 from %4")
                  .arg(plural(plan.gifts.size(), QStringLiteral("gift"), QStringLiteral("gifts")),
                       formatMoney(m_review->newGiftsTotal),
                       plural(plan.newDonors.size(), QStringLiteral("new donor"),
                              QStringLiteral("new donors")),
                       m_table->fileName)
            : QStringLiteral("%1 from %2")
                  .arg(plural(plan.newDonors.size(), QStringLiteral("donor"), QStringLiteral("donors")),
                       m_table->fileName);
    plan.logEntry = ActivityLogService::entry(
        m_kind == ImportKind::Gifts ? QStringLiteral("Import Gifts") : QStringLiteral("Import Donors"),
        QStringLiteral("Imported %1").arg(what), QStringLiteral("Import"));
    const int total = int(plan.gifts.size());
    // Set before setBusy, whose updateButtons reads it to disable Cancel.
    m_committing = true;
    // At least 1, since a plan without gifts would otherwise give the range 0 to 0 and a moving
    // bar.
    setBusy(true, QStringLiteral("Storing %1…").arg(what), 0, qMax(1, total));
    QPointer<ImportWizard> self(this);
    ImportStore()
        .commitImport(plan,
                      [self](int done, int all) {
                          // Called on the database thread: hand the figure to the UI thread.
                          QMetaObject::invokeMethod(
                              uiContext(),
                              [self, done, all] {
                                  // Queued figures can arrive after the import has ended or the
                                  // wizard has gone; both are checked here, on the UI thread.
                                  if (self && self->m_busy)
                                      self->m_progress->setValue(qMin(done, all));
                              },
                              Qt::QueuedConnection);
                      })
        .then(uiContext(),
              guarded(this,
                      [this, what](ImportOutcome outcome) {
                          // Cleared before setBusy so that its updateButtons enables the closing
                          // button again.
                          m_committing = false;
                          setBusy(false, {});
                          QString message = QStringLiteral("Imported %1.").arg(what);
                          if (outcome.giftsSkipped > 0)
                              message +=
                                  QStringLiteral(" %1 imported meanwhile by another import were skipped.")
                                      .arg(plural(outcome.giftsSkipped, QStringLiteral("gift"),
                                                  QStringLiteral("gifts")));
                          m_doneTitle->setText(QStringLiteral("Import complete"));
                          m_doneText->setText(message);
                          showStep(Step::Done);
                          // Comes last, so a receiver finds the wizard already on its final page.
                          Q_EMIT imported(message);
                      }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      // The step, review and choices are untouched, so the same import can be
                      // started again from the review page.
                      m_committing = false;
                      setBusy(false, {});
                      showProblem(QStringLiteral("Could not import %1 (nothing was stored): %2")
                                      .arg(m_table->fileName, message));
                  }));
}

} // namespace qf
