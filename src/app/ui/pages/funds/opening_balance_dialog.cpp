#include "ui/pages/funds/opening_balance_dialog.h"

#include "base/async/ui_continuation.h"
#include "base/format/amount_parser.h"
#include "base/format/date_format.h"
#include "base/format/money_format.h"
#include "base/time/clock.h"
#include "data/activity/activity_log_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/date_picker_help.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Funds");

} // namespace

OpeningBalanceDialog::OpeningBalanceDialog(const QList<Fund> &funds, QWidget *page)
    : QDialog(page)
    , m_funds(funds)
    , m_page(page)
{
    const QString title = QStringLiteral("Opening Balances");
    setObjectName(QStringLiteral("openingBalanceDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setFixedWidth(540);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    auto *heading = new QLabel(title, this);
    heading->setFont(AppTheme::font(20, QFont::Bold));
    layout->addWidget(heading);
    auto *help = new QLabel(QStringLiteral("What the fund held on the day you started keeping it here. Its "
                                           "balance counts the gifts and expenses from that day on."),
                            this);
    help->setWordWrap(true);
    help->setProperty("role", QStringLiteral("caption"));
    layout->addWidget(help);

    m_fund = new AppDropdown(this);
    m_fund->setObjectName(QStringLiteral("openingBalanceFundField"));
    m_fund->setAccessibleName(QStringLiteral("Fund"));
    QVariantList ids;
    for (const Fund &fund : std::as_const(m_funds))
        ids << fund.id;
    m_fund->setItems(ids, [this](const QVariant &id) {
        for (const Fund &fund : std::as_const(m_funds))
            if (fund.id == id.toLongLong())
                return fund.name;
        return QString();
    });
    layout->addWidget(new LabeledField(QStringLiteral("Fund"), m_fund, this));
    connect(m_fund, &AppDropdown::changed, this, [this] { showFund(); });

    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("openingBalanceCurrent"));
    m_current->setProperty("role", QStringLiteral("caption"));
    layout->addWidget(m_current);

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("openingBalanceAmountField"));
    m_amount->setPlaceholderText(QStringLiteral("0.00"));
    m_amount->setAccessibleName(QStringLiteral("Opening Balance"));
    layout->addWidget(new LabeledField(QStringLiteral("Opening Balance"), m_amount, this));

    m_date = new QDateEdit(Clock::today(), this);
    m_date->setObjectName(QStringLiteral("openingBalanceDateField"));
    m_date->setAccessibleName(QStringLiteral("As Of"));
    m_date->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    setDatePickerHelpText(m_date, QStringLiteral("Select the day the opening balance was held"));
    layout->addWidget(new LabeledField(QStringLiteral("As Of"), m_date, this));

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("openingBalanceError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
    m_error->hide();
    layout->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    m_clear = new QPushButton(QStringLiteral("Clear Opening Balance"), this);
    m_clear->setObjectName(QStringLiteral("openingBalanceClear"));
    m_clear->setAutoDefault(false);
    connect(m_clear, &QPushButton::clicked, this, &OpeningBalanceDialog::clear);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("openingBalanceCancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = new BusyButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("openingBalanceSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setMinimumWidth(120);
    connect(m_save, &QPushButton::clicked, this, &OpeningBalanceDialog::save);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    showFund();
    // The fund's present opening balance fills the form once it is read.
    OpeningBalanceStore()
        .getOpeningBalances()
        .then(uiContext(), guarded(this,
                                   [this](const QHash<RowId, FundOpeningBalance> &balances) {
                                       m_balances = balances;
                                       showFund();
                                   }))
        .onFailed(uiContext(), guardedFailure(this, [this](const QString &message) {
                      showError(QStringLiteral("Could not load the opening balances: ") + message);
                  }));
    m_fund->setFocus();
}

QPushButton *OpeningBalanceDialog::saveButton() const
{
    return m_save;
}

QString OpeningBalanceDialog::errorText() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

void OpeningBalanceDialog::reject()
{
    if (m_saving)
        return;
    QDialog::reject();
}

std::optional<Fund> OpeningBalanceDialog::chosenFund() const
{
    const RowId id = m_fund->shownValue().toLongLong();
    for (const Fund &fund : m_funds)
        if (fund.id == id)
            return fund;
    return std::nullopt;
}

void OpeningBalanceDialog::showFund()
{
    const std::optional<Fund> fund = chosenFund();
    const auto found = fund ? m_balances.constFind(fund->id) : m_balances.cend();
    const bool has = found != m_balances.cend();
    m_current->setText(
        has ? QStringLiteral("Set: %1 as of %2").arg(formatMoney(found->amount), formatDate(found->date))
            : QStringLiteral("No opening balance set."));
    m_amount->setText(has ? formatPlainAmount(found->amount) : QString());
    if (has)
        m_date->setDate(found->date);
    m_clear->setEnabled(has && !m_saving);
    m_save->setEnabled(fund.has_value() && !m_saving);
}

void OpeningBalanceDialog::showError(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_error->setAccessibleName(message);
}

void OpeningBalanceDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_clear->setEnabled(!saving);
    m_save->setBusy(saving, QStringLiteral("Saving..."));
}

void OpeningBalanceDialog::save()
{
    const std::optional<Fund> fund = chosenFund();
    if (m_saving || !fund)
        return;
    const std::optional<double> amount = parseAmount(m_amount->text());
    if (!amount) {
        showError(QStringLiteral("Enter the amount the fund held, such as 48000.00."));
        m_amount->setFocus();
        return;
    }
    showError(QString());
    const FundOpeningBalance balance{fund->id, *amount, m_date->date()};
    const QString details =
        QStringLiteral("%1: %2 as of %3").arg(fund->name, formatMoney(*amount), formatDate(balance.date));
    setSaving(true);
    ActionStep::write(
        this,
        OpeningBalanceStore().setOpeningBalance(
            balance, ActivityLogService::entry(QStringLiteral("Set Opening Balance"), details, kModule)),
        ActionOutcome<void>{QStringLiteral("Could not save the opening balance"),
                            [](const std::monostate &) { return QStringLiteral("Opening balance saved."); },
                            [this](const std::monostate &) { accept(); },
                            [this](const QString &) { setSaving(false); },
                            [this](const QString &text, bool failure) {
                                if (failure)
                                    showError(text);
                                else if (m_page)
                                    PageMessageBar::showMessage(m_page, text);
                            }});
}

void OpeningBalanceDialog::clear()
{
    const std::optional<Fund> fund = chosenFund();
    if (m_saving || !fund)
        return;
    setSaving(true);
    ActionStep::write(
        this,
        OpeningBalanceStore().clearOpeningBalance(
            fund->id,
            ActivityLogService::entry(QStringLiteral("Clear Opening Balance"), fund->name, kModule)),
        ActionOutcome<int>{QStringLiteral("Could not clear the opening balance"),
                           [](int) { return QStringLiteral("Opening balance cleared."); },
                           [this](int) { accept(); }, [this](const QString &) { setSaving(false); },
                           [this](const QString &text, bool failure) {
                               if (failure)
                                   showError(text);
                               else if (m_page)
                                   PageMessageBar::showMessage(m_page, text);
                           }});
}

} // namespace qf
