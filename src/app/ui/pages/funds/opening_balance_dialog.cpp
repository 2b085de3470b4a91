/*
 * Lets the user set or clear the opening balance of one fund at a time. The constructor builds the
 * form, shows the first state and starts a read of the stored balances; when that lands,
 * showFund() runs again with the real figures. Choosing another fund also goes through showFund(),
 * which refills the fields unless the user has edited them. save() and clear() each lock the form,
 * pass the change to the store together with its activity log entry, and close the dialog on
 * success or unlock it on failure.
 */
#include "ui/pages/funds/opening_balance_dialog.h"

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

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Funds");

// A free function because its result goes to the FormDialog constructor, before any member of this
// class exists.
FormDialog::Frame frame()
{
    FormDialog::Frame frame;
    frame.name = QStringLiteral("openingBalanceDialog");
    frame.title = QStringLiteral("Opening Balances");
    frame.width = 540;
    frame.titleSize = 20;
    frame.margins = QMargins(28, 24, 28, 24);
    frame.busyText = QStringLiteral("Saving...");
    return frame;
}

} // namespace

OpeningBalanceDialog::OpeningBalanceDialog(const QList<Fund> &funds, QWidget *page)
    : FormDialog(frame(), page)
    , m_funds(funds)
    , m_page(page)
{
    QVBoxLayout *layout = frameLayout();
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
    // as_const keeps the range loop from detaching the list, which would copy the funds for
    // nothing.
    for (const Fund &fund : std::as_const(m_funds))
        ids << fund.id;
    // The dropdown holds only ids; names are looked up in the dialog's own list, and an id not
    // found there gives an empty name.
    m_fund->setItems(ids, [this](const QVariant &id) {
        for (const Fund &fund : std::as_const(m_funds))
            if (fund.id == id.toLongLong())
                return fund.name;
        return QString();
    });
    layout->addWidget(new LabeledField(QStringLiteral("Fund"), m_fund, this));
    connect(m_fund, &AppDropdown::changed, this, [this] {
        // Edits belong to the fund they were made for. Resetting the flag first is what lets
        // showFund() replace them with the new fund's figures.
        m_typed = false;
        showFund();
    });

    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("openingBalanceCurrent"));
    m_current->setProperty("role", QStringLiteral("caption"));
    layout->addWidget(m_current);

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("openingBalanceAmountField"));
    m_amount->setPlaceholderText(QStringLiteral("0.00"));
    m_amount->setAccessibleName(QStringLiteral("Opening Balance"));
    layout->addWidget(new LabeledField(QStringLiteral("Opening Balance"), m_amount, this));
    // Once set, the flag stays set until another fund is chosen. Changes made by showFund() itself
    // don't count, as m_filling is true then.
    connect(m_amount, &QLineEdit::textChanged, this, [this] { m_typed = m_typed || !m_filling; });

    m_date = new QDateEdit(Clock::today(), this);
    m_date->setObjectName(QStringLiteral("openingBalanceDateField"));
    m_date->setAccessibleName(QStringLiteral("As Of"));
    m_date->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    setDatePickerHelpText(m_date, QStringLiteral("Select the day the opening balance was held"));
    layout->addWidget(new LabeledField(QStringLiteral("As Of"), m_date, this));
    connect(m_date, &QDateEdit::dateChanged, this, [this] { m_typed = m_typed || !m_filling; });

    addErrorLine(QStringLiteral("openingBalanceError"));
    // Made before Cancel so that Tab reaches it first, as it stands first in the row.
    m_clear = new QPushButton(QStringLiteral("Clear Opening Balance"), this);
    m_clear->setObjectName(QStringLiteral("openingBalanceClear"));
    // An auto-default button takes over Enter while it has focus; with this off, Enter still goes
    // to Save.
    m_clear->setAutoDefault(false);
    connect(m_clear, &QPushButton::clicked, this, &OpeningBalanceDialog::clear);
    addCancelButton(QStringLiteral("openingBalanceCancel"));
    buttonRow()->insertWidget(0, m_clear);
    m_save = addBusyButton(QStringLiteral("Save"), QStringLiteral("openingBalanceSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setMinimumWidth(120);
    connect(m_save, &QPushButton::clicked, this, &OpeningBalanceDialog::save);

    showFund();
    // The form is usable at once; the fund's present opening balance fills it once read.
    FormLoad reads;
    // Until this result arrives m_balances is empty, so Clear stays disabled while Save can
    // already be used.
    reads.read<QHash<RowId, FundOpeningBalance>>(
        OpeningBalanceStore().getOpeningBalances(),
        [this](const QHash<RowId, FundOpeningBalance> &balances) { m_balances = balances; });
    reads.finish(
        this, [this] { showFund(); },
        [this](const QString &message) {
            showError(QStringLiteral("Could not load the opening balances: ") + message);
        });
    m_fund->setFocus();
}

QPushButton *OpeningBalanceDialog::saveButton() const
{
    // Defined here rather than in the header, where BusyButton is only forward-declared and can't
    // be converted to its base class.
    return m_save;
}

std::optional<Fund> OpeningBalanceDialog::chosenFund() const
{
    const RowId id = m_fund->shownValue().toLongLong();
    for (const Fund &fund : m_funds)
        if (fund.id == id)
            return fund;
    // Reached when no fund has the shown id, for instance with an empty list; callers must test
    // the result.
    return std::nullopt;
}

bool OpeningBalanceDialog::hasBalance() const
{
    const std::optional<Fund> fund = chosenFund();
    // Tests for an entry, not for an amount: a stored opening balance of 0.00 counts as set and
    // can be cleared.
    return fund && m_balances.contains(fund->id);
}

void OpeningBalanceDialog::showFund()
{
    const std::optional<Fund> fund = chosenFund();
    // A missing fund and a fund without an entry both end up as cend(), so one comparison covers
    // the two cases.
    const auto found = fund ? m_balances.constFind(fund->id) : m_balances.cend();
    const bool has = found != m_balances.cend();
    m_current->setText(
        has ? QStringLiteral("Set: %1 as of %2").arg(formatMoney(found->amount), formatDate(found->date))
            : QStringLiteral("No opening balance set."));
    // A read that lands after the user typed leaves the typing alone.
    if (!m_typed) {
        // setText() and setDate() emit their change signals before returning, so the flag has to
        // surround both calls. Without it the dialog's own filling would be taken for typing.
        m_filling = true;
        m_amount->setText(has ? formatPlainAmount(found->amount) : QString());
        if (has)
            m_date->setDate(found->date);
        m_filling = false;
    }
    updateButtons();
}

void OpeningBalanceDialog::updateButtons()
{
    // Clearing a fund that has no opening balance would log a change that never happened.
    m_clear->setEnabled(hasBalance() && !isSaving());
    // During a write the Save button's state is left alone here; setWriting(false) calls this
    // again afterwards.
    if (!isSaving())
        m_save->setEnabled(chosenFund().has_value());
}

void OpeningBalanceDialog::setWriting(bool writing)
{
    // Must come before updateButtons(), which reads isSaving() to decide on the buttons.
    setSaving(writing);
    updateButtons();
}

void OpeningBalanceDialog::tell(const QString &text, bool failure)
{
    // Failures appear in the dialog, which stays open. Success is told on the page, since the
    // dialog closes; m_page is a QPointer, so if the page is already gone the message is dropped.
    if (failure)
        showError(text);
    else if (m_page)
        PageMessageBar::showMessage(m_page, text);
}

void OpeningBalanceDialog::save()
{
    const std::optional<Fund> fund = chosenFund();
    if (isSaving() || !fund)
        return;
    const std::optional<double> amount = parseAmount(m_amount->text());
    // This tests whether the text could be parsed, not the number, so an amount of 0 passes and is
    // saved.
    if (!amount) {
        showError(QStringLiteral("Enter the amount the fund held, such as 48000.00."));
        m_amount->setFocus();
        return;
    }
    showError(QString());
    const FundOpeningBalance balance{fund->id, *amount, m_date->date()};
    // The three-argument arg() fills all places in one pass, so a fund name that happens to
    // contain "%2" is logged as written.
    const QString details =
        QStringLiteral("%1: %2 as of %3").arg(fund->name, formatMoney(*amount), formatDate(balance.date));
    // Locks the form before the write starts, so a second click or Enter meets the isSaving()
    // check above. Only the failure callback unlocks it, leaving the typed values ready for
    // another try.
    setWriting(true);
    ActionStep::write(
        this,
        OpeningBalanceStore().setOpeningBalance(
            balance, ActivityLogService::entry(QStringLiteral("Set Opening Balance"), details, kModule)),
        ActionOutcome<void>{QStringLiteral("Could not save the opening balance"),
                            [](const std::monostate &) { return QStringLiteral("Opening balance saved."); },
                            [this](const std::monostate &) { accept(); },
                            [this](const QString &) { setWriting(false); },
                            [this](const QString &text, bool failure) { tell(text, failure); }});
}

// Works from the chosen fund alone and ignores the amount and date fields. It doesn't check that a
// balance exists, but relies on updateButtons() to keep the button disabled when there is none.
void OpeningBalanceDialog::clear()
{
    const std::optional<Fund> fund = chosenFund();
    if (isSaving() || !fund)
        return;
    setWriting(true);
    ActionStep::write(
        this,
        OpeningBalanceStore().clearOpeningBalance(
            fund->id,
            ActivityLogService::entry(QStringLiteral("Clear Opening Balance"), fund->name, kModule)),
        ActionOutcome<int>{QStringLiteral("Could not clear the opening balance"),
                           [](int) { return QStringLiteral("Opening balance cleared."); },
                           [this](int) { accept(); }, [this](const QString &) { setWriting(false); },
                           [this](const QString &text, bool failure) { tell(text, failure); }});
}

} // namespace qf
