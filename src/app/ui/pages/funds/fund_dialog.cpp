#include "ui/pages/funds/fund_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/domain/ledger_names.h"
#include "data/activity/activity_log_service.h"
#include "data/stores/fund_category_store.h"
#include "ui/kit/action_step.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/pages/funds/funds_page_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

FundDialog::FundDialog(std::optional<Fund> fund, QWidget *page)
    : QDialog(page)
    , m_fund(std::move(fund))
    , m_page(page)
{
    const bool editing = m_fund.has_value();
    const QString title = editing ? QStringLiteral("Edit Fund") : QStringLiteral("Add Fund");
    setObjectName(QStringLiteral("fundDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setFixedWidth(kWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("fundDialogTitle"));
    heading->setFont(AppTheme::font(20, QFont::Bold));
    layout->addWidget(heading);

    m_name = new QLineEdit(editing ? m_fund->name : QString(), this);
    m_name->setObjectName(QStringLiteral("fundNameField"));
    layout->addWidget(new LabeledField(QStringLiteral("Fund Name"), m_name, this));

    m_description = new QPlainTextEdit(editing ? m_fund->description.value_or(QString()) : QString(), this);
    m_description->setObjectName(QStringLiteral("fundDescriptionField"));
    m_description->setTabChangesFocus(true);
    m_description->setFixedHeight(QFontMetrics(m_description->font()).lineSpacing() * 3 + 24);
    layout->addWidget(new LabeledField(QStringLiteral("Description"), m_description, this));

    m_account = new QLineEdit(editing ? m_fund->quickbooksAccount.value_or(QString()) : QString(), this);
    m_account->setObjectName(QStringLiteral("fundAccountField"));
    m_account->setPlaceholderText(QStringLiteral("Tithes & Offerings Income"));
    layout->addWidget(new LabeledField(QStringLiteral("QuickBooks Account"), m_account, this));

    auto *help = new QLabel(
        QStringLiteral("If empty, the default QuickBooks Income Account from Settings will be used."), this);
    help->setObjectName(QStringLiteral("fundAccountHelp"));
    help->setProperty("role", QStringLiteral("caption"));
    help->setWordWrap(true);
    layout->addWidget(help);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("fundDialogError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
    m_error->hide();
    layout->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("fundDialogCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = new BusyButton(editing ? QStringLiteral("Update") : QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("fundDialogSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setMinimumWidth(120);
    connect(m_save, &QPushButton::clicked, this, &FundDialog::save);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    // A check's message goes as soon as the name is edited again.
    connect(m_name, &QLineEdit::textEdited, this, [this] { showError(QString()); });
    setTabOrder(m_name, m_description);
    setTabOrder(m_description, m_account);
    setTabOrder(m_account, m_cancel);
    setTabOrder(m_cancel, m_save);
    m_name->setFocus();
}

QString FundDialog::errorText() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

Fund FundDialog::formFund() const
{
    Fund fund = m_fund.value_or(Fund());
    fund.name = m_name->text().trimmed();
    fund.description = FundsPageModel::optionalText(m_description->toPlainText());
    fund.quickbooksAccount = FundsPageModel::optionalText(m_account->text());
    return fund;
}

void FundDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_save->setBusy(saving, QStringLiteral("Saving..."));
}

void FundDialog::showError(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_error->setAccessibleName(message);
}

void FundDialog::save()
{
    if (m_saving)
        return;
    const QString error = FundsPageModel::nameError(m_name->text());
    showError(error);
    if (!error.isEmpty()) {
        m_name->setFocus();
        return;
    }
    const Fund fund = formFund();
    setSaving(true);
    // A rename leaves behind the donations that carry the old name; ask
    // whether they go along before anything is written.
    const QString oldKey = m_fund ? fundName(m_fund->name) : QString();
    if (!m_fund || oldKey == fundName(fund.name)) {
        write(fund, false);
        return;
    }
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

void FundDialog::askToMove(const Fund &updated, const QString &oldName, qint64 count)
{
    auto *question = new QuestionDialog(QStringLiteral("Move donations?"),
                                        FundsPageModel::moveDonationsQuestion(count, oldName, updated.name),
                                        QStringLiteral("Yes"), QuestionDialog::Tone::Warning, this);
    question->setObjectName(QStringLiteral("moveDonationsQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->cancelButton()->setText(QStringLiteral("No"));
    question->confirmButton()->setDefault(true);
    m_moveQuestion = question;
    // "No" keeps the donations where they are; Esc backs out of the save.
    auto declined = std::make_shared<bool>(false);
    disconnect(question->cancelButton(), nullptr, question, nullptr);
    connect(question->cancelButton(), &QPushButton::clicked, question, [question, declined] {
        *declined = true;
        question->reject();
    });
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

void FundDialog::write(const Fund &fund, bool moveDonations)
{
    FundSave request;
    request.fund = fund;
    request.isNew = !m_fund.has_value();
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
                                          setSaving(false);
                                          showError(FundsPageModel::duplicateNameMessage(*result.takenBy));
                                          m_name->setFocus();
                                      },
                                      [this](const QString &) { setSaving(false); },
                                      [this](const QString &text, bool failure) {
                                          if (failure)
                                              showError(text);
                                          else if (m_page)
                                              PageMessageBar::showMessage(m_page, text);
                                      }});
}

void FundDialog::reject()
{
    // The save goes on whatever happens here; closing now would hide its outcome.
    if (m_saving)
        return;
    QDialog::reject();
}

} // namespace qf
