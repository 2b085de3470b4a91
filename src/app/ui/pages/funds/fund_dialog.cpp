/*
 * Lets the user create or edit a fund and carries the save through its asynchronous steps. A save
 * checks the name and takes a snapshot of the form; if an existing fund was renamed, it counts the
 * donations under the old name and may ask whether to move them, then writes. The presence of
 * m_fund decides between creating and editing throughout. Saving mode is switched on before the
 * first asynchronous step, and each path that leaves the dialog open for another try has to switch
 * it off again.
 */
#include "ui/pages/funds/fund_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/domain/ledger_names.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/funds/funds_page_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

namespace {

// Runs while the base class is being constructed, before any member of FundDialog exists, so it
// works from its argument alone. A missing description becomes an empty field.
NamedItemDialog::Setup setupOf(const std::optional<Fund> &fund)
{
    NamedItemDialog::Setup setup;
    setup.kind = QStringLiteral("fund");
    setup.title = fund ? QStringLiteral("Edit Fund") : QStringLiteral("Add Fund");
    setup.width = FundDialog::kWidth;
    setup.nameCaption = QStringLiteral("Fund Name");
    setup.saveText = fund ? QStringLiteral("Update") : QStringLiteral("Save");
    setup.name = fund ? fund->name : QString();
    setup.description = fund ? fund->description.value_or(QString()) : QString();
    return setup;
}

} // namespace

// The base is initialised before m_fund, so setupOf reads the fund before it is moved from. The
// body has to use m_fund, not the parameter.
FundDialog::FundDialog(std::optional<Fund> fund, QWidget *page)
    : NamedItemDialog(setupOf(fund), page)
    , m_fund(std::move(fund))
{
    m_account = new QLineEdit(m_fund ? m_fund->quickbooksAccount.value_or(QString()) : QString(), this);
    m_account->setObjectName(QStringLiteral("fundAccountField"));
    m_account->setPlaceholderText(QStringLiteral("Tithes & Offerings Income"));
    frameLayout()->addWidget(new LabeledField(QStringLiteral("QuickBooks Account"), m_account, this));

    auto *help = new QLabel(
        QStringLiteral("If empty, the default QuickBooks Income Account from Settings will be used."), this);
    help->setObjectName(QStringLiteral("fundAccountHelp"));
    help->setProperty("role", QStringLiteral("caption"));
    help->setWordWrap(true);
    frameLayout()->addWidget(help);
    finishFrame({m_account});
}

// Starts from the stored fund, so what the form does not show, such as the id and the active flag,
// survives an edit. Blank optional fields become null, not empty text.
Fund FundDialog::formFund() const
{
    Fund fund = m_fund.value_or(Fund());
    fund.name = nameEdit()->text().trimmed();
    fund.description = FundsPageModel::optionalText(descriptionEdit()->toPlainText());
    fund.quickbooksAccount = FundsPageModel::optionalText(m_account->text());
    return fund;
}

void FundDialog::save()
{
    // A save already under way owns the dialog; a second request is dropped.
    if (isSaving())
        return;
    const QString error = FundsPageModel::nameError(nameEdit()->text());
    showError(error);
    if (!error.isEmpty()) {
        nameEdit()->setFocus();
        return;
    }
    // The form is read once. The later steps carry this copy by value, so the fund that was
    // checked is the one that gets written.
    const Fund fund = formFund();
    setSaving(true);
    // A rename leaves behind the donations that carry the old name; ask
    // whether they go along before anything is written.
    const QString oldKey = m_fund ? fundName(m_fund->name) : QString();
    // Both names go through fundName() before they are compared, so a change that leaves the key
    // the same counts as no rename and skips the donation count.
    if (!m_fund || oldKey == fundName(fund.name)) {
        write(fund, false);
        return;
    }
    // Saving mode stays on while the count runs. With no donations under the old name there is
    // nothing to ask and the write follows at once; a failed count writes nothing and gives the
    // form back.
    FundCategoryStore()
        .countDonationsForFund(oldKey)
        .then(uiContext(), guarded(this,
                                   [this, fund, oldKey](qint64 count) {
                                       if (count > 0)
                                           askToMove(fund, oldKey, count);
                                       else
                                           write(fund, false);
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      setSaving(false);
                      showError(QStringLiteral("Could not update fund: ") + message);
                  }));
}

// Opens the question without blocking; the save goes on from the finished handler below. The fund
// is captured by value because this call has returned by then.
void FundDialog::askToMove(const Fund &updated, const QString &oldName, qint64 count)
{
    auto *question = new QuestionDialog(QStringLiteral("Move donations?"),
                                        FundsPageModel::moveDonationsQuestion(count, oldName, updated.name),
                                        QStringLiteral("Yes"), QuestionDialog::Tone::Warning, this);
    question->setObjectName(QStringLiteral("moveDonationsQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->cancelButton()->setText(QStringLiteral("No"));
    question->confirmButton()->setDefault(true);
    // A QPointer, so it turns null by itself once the question deletes itself on closing.
    m_moveQuestion = question;
    // "No" keeps the donations where they are; Esc backs out of the save.
    auto declined = std::make_shared<bool>(false);
    // Drops any link from the button to the question, so that the handler below is the one that
    // rejects. The flag has to be set before reject(), because reject() emits finished at once and
    // the handler there reads it.
    disconnect(question->cancelButton(), nullptr, question, nullptr);
    connect(question->cancelButton(), &QPushButton::clicked, question, [question, declined] {
        *declined = true;
        question->reject();
    });
    // Both "No" and Esc end as Rejected; the shared flag tells them apart. "Yes" writes and moves,
    // "No" writes without moving, and Esc writes nothing and returns to the form.
    connect(question, &QDialog::finished, this, [this, updated, declined](int result) {
        if (result == QDialog::Accepted)
            write(updated, true);
        else if (*declined)
            write(updated, false);
        else
            setSaving(false);
    });
    question->open();
}

// The last step of each save, reached with saving mode on. The fund and its activity entry go to
// the store in one request.
void FundDialog::write(const Fund &fund, bool moveDonations)
{
    FundSave request;
    request.fund = fund;
    request.isNew = !m_fund.has_value();
    // Left unset for a new fund or when the user declined, so the request then names no donations
    // to move.
    if (moveDonations && m_fund)
        request.moveDonationsFrom = m_fund->name;
    const bool editing = m_fund.has_value();
    const Activity entry = ActivityLogService::entry(
        editing ? QStringLiteral("Edit Fund") : QStringLiteral("Create Fund"),
        (editing ? QStringLiteral("Updated fund: ") : QStringLiteral("Created fund: ")) + fund.name,
        QStringLiteral("Funds"));
    ActionStep::write(
        this, FundCategoryStore().saveFund(request, entry),
        ActionOutcome<FundSaveResult>{editing ? QStringLiteral("Could not update fund")
                                              : QStringLiteral("Could not create fund"),
                                      [editing](const FundSaveResult &result) {
                                          // A taken name comes back as a result, not as a failure.
                                          // The text stays empty here because the next handler
                                          // reports it beside the form.
                                          if (result.takenBy)
                                              return QString();
                                          return editing ? QStringLiteral("Fund updated successfully.")
                                                         : QStringLiteral("Fund created successfully.");
                                      },
                                      [this](const FundSaveResult &result) {
                                          if (!result.takenBy) {
                                              accept();
                                              return;
                                          }
                                          // The dialog stays open with the input kept, so the user
                                          // can pick another name and save again.
                                          setSaving(false);
                                          showError(FundsPageModel::duplicateNameMessage(*result.takenBy));
                                          nameEdit()->setFocus();
                                      },
                                      [this](const QString &) { setSaving(false); },
                                      [this](const QString &text, bool failure) { tell(text, failure); }});
}

} // namespace qf
