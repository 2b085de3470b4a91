/*
 * Edits or adds one pledge in a modal form, and asks before deleting one. The constructor fills
 * the fields from m_pledge, whose presence means editing. save() checks the fields, builds a
 * Pledge from them and hands it to PledgeStore through ActionStep::write, whose callbacks close
 * the dialog or give the form back. m_saving is true from the start of a write and blocks both a
 * second save and reject().
 */
#include "ui/kit/pledge_dialog.h"

#include "base/domain/cents.h"
#include "base/domain/donor_names.h"
#include "base/format/amount_parser.h"
#include "base/format/money_format.h"
#include "data/activity/activity_log_service.h"
#include "ui/kit/action_step.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/question_dialog.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

// The first entry must stay the one for no frequency: save() compares against it and stores an
// empty string instead.
QStringList PledgeDialog::frequencies()
{
    return {QStringLiteral("Not set"), QStringLiteral("Weekly"), QStringLiteral("Monthly"),
            QStringLiteral("Quarterly"), QStringLiteral("Yearly")};
}

PledgeDialog::PledgeDialog(int fiscalYear, std::optional<Pledge> pledge, const QList<Donor> &donors,
                           const QStringList &funds, QWidget *page)
    : QDialog(page)
    , m_fiscalYear(fiscalYear)
    , m_pledge(std::move(pledge))
    , m_page(page)
{
    // The pledge parameter has been moved from by now, so everything below reads m_pledge.
    const bool editing = m_pledge.has_value();
    const QString title = editing ? QStringLiteral("Edit Pledge") : QStringLiteral("Add Pledge");
    setObjectName(QStringLiteral("pledgeDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    setFixedWidth(540);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    auto *heading = new QLabel(QStringLiteral("%1 \u00B7 %2").arg(title).arg(fiscalYear), this);
    heading->setFont(AppTheme::font(20, QFont::Bold));
    layout->addWidget(heading);
    // Adds a captioned input below the previous one, so the order of these calls is the order on
    // screen. The caption doubles as the input's accessible name.
    const auto field = [&](const QString &caption, QWidget *input) {
        input->setAccessibleName(caption);
        layout->addWidget(new LabeledField(caption, input, this));
    };

    m_donor = new DonorPicker(this);
    m_donor->setObjectName(QStringLiteral("pledgeDonorField"));
    m_donor->setDonors(donors);
    // The donor is matched by id. If the list lacks that donor, nothing is selected here, and
    // save() asks for one unless fixDonor() sets it.
    if (editing) {
        for (const Donor &donor : donors) {
            if (donor.id == m_pledge->donorId)
                m_donor->setSelectedDonor(donor);
        }
    }
    field(QStringLiteral("Donor"), m_donor);

    // A pledge may name a fund that the given list lacks; it is put first so that editing can keep
    // it. With funds General and Missions and a pledge to Building, the choices are Building,
    // General, Missions. An empty list falls back to General, so there is always a choice.
    QStringList fundNames = funds;
    if (editing && !fundNames.contains(m_pledge->fund))
        fundNames.prepend(m_pledge->fund);
    if (fundNames.isEmpty())
        fundNames << QStringLiteral("General");
    m_fund = new AppDropdown(this);
    m_fund->setObjectName(QStringLiteral("pledgeFundField"));
    m_fund->setStringItems(fundNames);
    if (editing)
        m_fund->setValue(m_pledge->fund);
    field(QStringLiteral("Fund"), m_fund);

    m_amount = new QLineEdit(editing ? formatPlainAmount(m_pledge->amount) : QString(), this);
    m_amount->setObjectName(QStringLiteral("pledgeAmountField"));
    m_amount->setPlaceholderText(QStringLiteral("0.00"));
    field(QStringLiteral("Amount Pledged"), m_amount);

    m_frequency = new AppDropdown(this);
    m_frequency->setObjectName(QStringLiteral("pledgeFrequencyField"));
    m_frequency->setStringItems(frequencies());
    // A pledge without a frequency has an empty string, which is no entry of the list, so no value
    // is set for it.
    if (editing && !m_pledge->frequency.isEmpty())
        m_frequency->setValue(m_pledge->frequency);
    field(QStringLiteral("Frequency"), m_frequency);

    m_notes = new QLineEdit(editing ? m_pledge->notes : QString(), this);
    m_notes->setObjectName(QStringLiteral("pledgeNotesField"));
    field(QStringLiteral("Notes"), m_notes);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("pledgeDialogError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors::error.name()));
    m_error->hide();
    layout->addWidget(m_error);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pledgeDialogCancel"));
    // In a QDialog a focused auto-default button takes over the Enter key; without this, Enter on
    // Cancel would cancel instead of reaching the default Save button.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = new BusyButton(editing ? QStringLiteral("Update") : QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("pledgeDialogSave"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setMinimumWidth(120);
    connect(m_save, &QPushButton::clicked, this, &PledgeDialog::save);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    m_donor->setFocus();
}

// Replaces the whole donor list with this one donor, so it works even if the constructor's list
// lacked them. save() still reads the donor from the disabled picker. The focus moves on to the
// fund, the first field that can still be changed.
void PledgeDialog::fixDonor(const Donor &donor)
{
    m_donor->setDonors({donor});
    m_donor->setSelectedDonor(donor);
    m_donor->setEnabled(false);
    m_fund->setFocus();
}

QPushButton *PledgeDialog::saveButton() const
{
    return m_save;
}

// Visibility counts the parents too, so this is also empty while the dialog itself is not shown.
QString PledgeDialog::errorText() const
{
    return m_error->isVisible() ? m_error->text() : QString();
}

// Cancel, the Esc key and the window's close button all end up here, so this one test covers each
// of them.
void PledgeDialog::reject()
{
    // The save goes on whatever happens here; closing now would hide its outcome.
    if (m_saving)
        return;
    QDialog::reject();
}

// An empty message clears the error and hides its line.
void PledgeDialog::showError(const QString &message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    m_error->setAccessibleName(message);
}

// Disabling Cancel only shows that closing is refused; the flag is what stops Esc and a repeated
// save().
void PledgeDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_cancel->setEnabled(!saving);
    m_save->setBusy(saving, QStringLiteral("Saving..."));
}

void PledgeDialog::save()
{
    if (m_saving)
        return;
    // The checks follow the order of the form. The first one that fails shows its message, focuses
    // its field and returns before anything is written.
    const std::optional<Donor> donor = m_donor->selectedDonor();
    if (!donor) {
        showError(QStringLiteral("Select the donor who pledged."));
        m_donor->setFocus();
        return;
    }
    const std::optional<double> amount = parseAmount(m_amount->text());
    // Text that cannot be parsed gives no value, so that is tested before the amount is read.
    if (!amount || !isPositiveAmount(*amount)) {
        showError(QStringLiteral("Enter the amount pledged, such as 1200.00."));
        m_amount->setFocus();
        return;
    }
    showError(QString());
    // Starting from the original keeps what the form does not show, such as the id. m_pledge
    // itself stays unchanged, so a retry after a failed write starts from the same values.
    Pledge pledge = m_pledge.value_or(Pledge());
    pledge.donorId = donor->id;
    pledge.fiscalYear = m_fiscalYear;
    pledge.fund = m_fund->shownText();
    pledge.amount = *amount;
    const QString frequency = m_frequency->shownText();
    pledge.frequency = frequency == frequencies().first() ? QString() : frequency;
    pledge.notes = m_notes->text().trimmed();
    const bool editing = m_pledge.has_value();
    // All four values go into a single arg() call, so a percent sign followed by a digit in a
    // donor or fund name is not taken for a placeholder.
    const QString details = QStringLiteral("%1: %2 to %3 for %4")
                                .arg(donorDisplayName(donor->firstName, donor->lastName),
                                     formatMoney(pledge.amount), pledge.fund, QString::number(m_fiscalYear));
    // Set before the write starts, so that the failure callback's setSaving(false) can only come
    // after it.
    setSaving(true);
    // On success accept() closes the dialog without passing through reject(), so m_saving need not
    // be cleared first. On failure the form becomes usable again with its input intact, and the
    // text appears in the dialog. Other outcome texts go to the page's bar; m_page is a QPointer
    // and turns null if the page is destroyed.
    ActionStep::write(
        this,
        PledgeStore().savePledge(pledge, ActivityLogService::entry(editing ? QStringLiteral("Edit Pledge")
                                                                           : QStringLiteral("Add Pledge"),
                                                                   details, QStringLiteral("Pledges"))),
        ActionOutcome<RowId>{
            editing ? QStringLiteral("Could not update pledge") : QStringLiteral("Could not add pledge"),
            [editing](RowId) {
                return editing ? QStringLiteral("Pledge updated.") : QStringLiteral("Pledge added.");
            },
            [this](RowId) { accept(); }, [this](const QString &) { setSaving(false); },
            [this](const QString &text, bool failure) {
                if (failure)
                    showError(text);
                else if (m_page)
                    PageMessageBar::showMessage(m_page, text);
            }});
}

// Returns as soon as the question is open; the deletion runs later, from the accepted signal. The
// dialog deletes itself when closed, so a caller must not keep the pointer beyond that.
QuestionDialog *askToDeletePledge(QWidget *page, const PledgeProgress &pledge)
{
    const QString what = QStringLiteral("%1's pledge of %2 to %3")
                             .arg(pledge.donorName, formatMoney(pledge.pledge.amount), pledge.pledge.fund);
    auto *question = new QuestionDialog(QStringLiteral("Delete pledge?"),
                                        QStringLiteral("This will permanently delete %1.").arg(what),
                                        QStringLiteral("Delete"), QuestionDialog::Tone::Danger, page);
    question->setObjectName(QStringLiteral("deletePledgeQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The answer comes after this function has returned, when the pledge reference may no longer
    // be valid, so the handler captures copies.
    const RowId id = pledge.pledge.id;
    const int year = pledge.pledge.fiscalYear;
    // With the page as context object, the handler is disconnected if the page is destroyed first.
    QObject::connect(question, &QDialog::accepted, page, [page, id, what, year] {
        ActionStep::write(page,
                          PledgeStore().deletePledge(
                              id, ActivityLogService::entry(QStringLiteral("Delete Pledge"),
                                                            QStringLiteral("%1 (%2)").arg(what).arg(year),
                                                            QStringLiteral("Pledges"))),
                          ActionOutcome<int>{QStringLiteral("Could not delete pledge"),
                                             [](int) { return QStringLiteral("Pledge deleted."); },
                                             {},
                                             {},
                                             {}});
    });
    question->open();
    return question;
}

} // namespace qf
