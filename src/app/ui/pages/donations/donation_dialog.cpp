/*
 * Builds the form that adds or edits a donation, either an ordinary one tied to a donor or a
 * collective special offering. Two settings fixed in the constructor, m_special and whether
 * m_editing holds a value, decide which widgets exist, what they say and what they start with. The
 * date is worked out first, then build() makes the form, the buttons and the tab order, and load()
 * runs last. The donor fields exist only for ordinary gifts, the name field only for special ones
 * and the second save button only when adding, so code using them must respect the mode.
 */
#include "ui/pages/donations/donation_dialog.h"

#include "base/format/fiscal_dates.h"
#include "base/time/clock.h"
#include "ui/kit/accessible_alert.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/labeled_field.h"
#include "ui/theme/app_colors.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace qf {
namespace {

constexpr int kWidth = 680;

// The object name is read as Latin-1, so keep it to plain characters. The text is a QString and
// may hold others, such as the heart in the special notice.
QLabel *plainBox(const QString &text, const char *name, QWidget *parent)
{
    return FormDialog::noteBox(text, QString::fromLatin1(name), parent);
}

// Runs before the dialog's own members exist, since its result goes to the base constructor. That
// is why both settings come in as arguments.
FormDialog::Frame frame(bool special, bool editing)
{
    FormDialog::Frame frame;
    frame.name = QStringLiteral("donationDialog");
    frame.title = editing
                      ? (special ? QStringLiteral("Edit Special Donation") : QStringLiteral("Edit Donation"))
                      : (special ? QStringLiteral("Add Special Donation") : QStringLiteral("Add Donation"));
    frame.subtitle =
        editing ? (special ? QStringLiteral("Update collective offering details, category, fund or method.")
                           : QStringLiteral("Update donation details, category, fund, method or donor."))
                : (special ? QStringLiteral("Register a collective offering assigned to a category and fund.")
                           : QStringLiteral("Register a new donation, tithe or offering."));
    frame.width = kWidth;
    return frame;
}

} // namespace

// The base class is initialised before the members, so editing.has_value() is read before the
// value is moved into m_editing. Past that point use m_editing, not the parameter.
DonationDialog::DonationDialog(bool special, int fiscalYear, std::optional<Donation> editing, QWidget *parent)
    : FormDialog(frame(special, editing.has_value()), parent)
    , m_special(special)
    , m_year(fiscalYear)
    , m_editing(std::move(editing))
{
    // Must be set before build(), because buildForm() takes the date field's starting day from
    // m_date. An edited gift starts from its own date and a new one from the clock, both fitted to
    // m_year.
    m_date = m_editing ? dateWithinFiscalYear(m_editing->donationDate, m_year)
                       : initialDateWithTime(m_year, Clock::now());
    build();
    load();
}

void DonationDialog::build()
{
    setDiscardQuestion(QStringLiteral("Discard this gift?"));
    addStates(buildForm(), QStringLiteral("donationFormError"));
    // Form and buttons must both be made before chainTabOrder(), which reads their pointers.
    buildButtons();
    chainTabOrder();
}

void DonationDialog::chainTabOrder()
{
    // Tab follows the form as it reads: left to right, then down, then the
    // buttons in their row, whatever order the widgets were made in.
    QList<QWidget *> chain;
    if (m_special) {
        chain << m_specialName;
    } else {
        chain << m_donorFind << m_donorPicker;
    }
    chain << m_amount << m_category << m_fund << m_method << m_dateEdit << m_reference << m_notes << m_cancel;
    // Left out when editing, where this button is never made.
    if (m_saveAnother)
        chain << m_saveAnother;
    chain << m_save;
    // Each call puts one widget right after the one before it, so the pairs must be linked from
    // front to back. Adding an ordinary gift chains 12 widgets with 11 calls; editing a special
    // one chains 10 with 9.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

QWidget *DonationDialog::buildForm()
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    if (m_special) {
        auto *notice = plainBox(
            m_editing
                ? QStringLiteral("♥  This is a collective special offering and is not tied to an individual "
                                 "donor statement.")
                : QStringLiteral("♥  This donation will be registered as a collective special offering, not "
                                 "as an individual donor contribution."),
            "specialNotice", form);
        layout->addWidget(notice);
        m_specialName = new QLineEdit(form);
        m_specialName->setObjectName(QStringLiteral("specialNameField"));
        m_specialName->setPlaceholderText(QStringLiteral("Example: Family Assistance, Youth Camp 2026..."));
        // A missing name shows as an empty field, just like a stored empty one.
        m_specialName->setText(m_editing ? m_editing->specialDonationName.value_or(QString()) : QString());
        layout->addWidget(new LabeledField(QStringLiteral("Special Donation Name"), m_specialName, form));
        m_specialNameError = fieldError(QStringLiteral("specialNameError"), form);
        layout->addWidget(m_specialNameError);
    } else {
        auto *donorLine = new QHBoxLayout;
        m_donorFind = new QLineEdit(form);
        m_donorFind->setObjectName(QStringLiteral("donorFindField"));
        m_donorFind->setPlaceholderText(QStringLiteral("Envelope # or name, then Enter"));
        // Lets the dialog see the field's events before the field does; the Enter key named in the
        // placeholder is not covered by the textEdited connection below.
        m_donorFind->installEventFilter(this);
        // textEdited fires only for the user's typing, not for setText(), so code can fill the
        // field without starting a search.
        connect(m_donorFind, &QLineEdit::textEdited, this, [this] { findDonor(false); });
        m_donorPicker = new DonorPicker(form);
        m_donorPicker->setObjectName(QStringLiteral("donorPicker"));
        m_donorPicker->setAccessibleName(QStringLiteral("Donor"));
        // Shown while no donor is chosen; with no donors at all the plain box
        // below stands in for the picker.
        m_donorPicker->setHint(QStringLiteral("Search donor..."));
        connect(m_donorPicker, &DonorPicker::donorSelected, this, &DonationDialog::pickDonor);
        m_noDonors =
            plainBox(QStringLiteral("No donors found. Please create a donor first."), "noDonorsBox", form);
        donorLine->addWidget(new LabeledField(QStringLiteral("Find Donor"), m_donorFind, form), 1);
        donorLine->addWidget(new LabeledField(QStringLiteral("Donor"), m_donorPicker, form), 2);
        layout->addLayout(donorLine);
        layout->addWidget(m_noDonors);
        m_donorFindNote = new QLabel(form);
        m_donorFindNote->setObjectName(QStringLiteral("donorFindNote"));
        markAsAlert(m_donorFindNote);
        m_donorFindNote->setStyleSheet(QStringLiteral("color: %1;").arg(colors::textSecondary.name()));
        m_donorFindNote->hide();
        layout->addWidget(m_donorFindNote);
    }

    // Two columns of equal width, read row by row: amount and category, fund and method, date and
    // reference. chainTabOrder() follows the same order, so moving a field means changing both.
    // Top alignment keeps neighbours level when an error or a note appears under one of them.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Passing no value when adding keeps a new gift apart from an edited one whose amount is 0.
    m_amount = amountField(m_editing ? std::optional<double>(m_editing->amount) : std::nullopt, form);
    // Taken from the field rather than from the number, so it holds exactly the text shown at the
    // start, formatting included.
    m_initialAmountText = m_amount->text();
    auto *amountColumn = new QVBoxLayout;
    amountColumn->addWidget(new LabeledField(QStringLiteral("Amount"), m_amount, form));
    m_amountError = fieldError(QStringLiteral("amountError"), form);
    amountColumn->addWidget(m_amountError);
    grid->addLayout(amountColumn, 0, 0, Qt::AlignTop);

    auto *categoryColumn = new QVBoxLayout;
    m_category = new AppDropdown(form);
    m_category->setObjectName(QStringLiteral("categoryField"));
    m_noCategories = plainBox(QStringLiteral("No active categories found. Please create one first."),
                              "noCategoriesBox", form);
    categoryColumn->addWidget(new LabeledField(QStringLiteral("Category"), m_category, form));
    categoryColumn->addWidget(m_noCategories);
    grid->addLayout(categoryColumn, 0, 1, Qt::AlignTop);
    // The handler writes the choice into the dropdown itself and then notes that it came through
    // this signal. Values set directly with setValue() in code do not pass the flag line, so the
    // flag tells a user's choice from a preset one. Fund and method work the same way.
    connect(m_category, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_category->setValue(value);
        m_categoryTouched = true;
    });

    auto *fundColumn = new QVBoxLayout;
    m_fund = new AppDropdown(form);
    m_fund->setObjectName(QStringLiteral("fundField"));
    m_noFunds =
        plainBox(QStringLiteral("No active funds found. Please create one first."), "noFundsBox", form);
    fundColumn->addWidget(new LabeledField(QStringLiteral("Fund"), m_fund, form));
    fundColumn->addWidget(m_noFunds);
    grid->addLayout(fundColumn, 1, 0, Qt::AlignTop);
    connect(m_fund, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_fund->setValue(value);
        m_fundTouched = true;
    });

    m_method = new AppDropdown(form);
    m_method->setObjectName(QStringLiteral("methodField"));
    grid->addWidget(new LabeledField(QStringLiteral("Payment Method"), m_method, form), 1, 1, Qt::AlignTop);
    connect(m_method, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_method->setValue(value);
        m_methodTouched = true;
    });

    // The calendar day is taken in local time. For instance, 02:00 UTC on 2 March is still 1 March
    // in a zone five hours behind UTC, and the field would then show 1 March.
    m_dateEdit =
        yearDateField(m_year, m_date.toLocalTime().date(),
                      m_editing ? QStringLiteral("Select Donation Date (%1)").arg(m_year)
                                : QStringLiteral("Select donation date for Fiscal Year %1").arg(m_year),
                      form);
    // Connected after the field has received its starting date, so that first value does not run
    // pickDate().
    connect(m_dateEdit, &QDateEdit::dateChanged, this, &DonationDialog::pickDate);
    grid->addWidget(new LabeledField(QStringLiteral("Donation Date"), m_dateEdit, form), 2, 0, Qt::AlignTop);

    m_reference = new QLineEdit(form);
    m_reference->setObjectName(QStringLiteral("referenceField"));
    m_reference->setPlaceholderText(QStringLiteral("Optional"));
    if (m_editing)
        m_reference->setText(m_editing->referenceNumber.value_or(QString()));
    grid->addWidget(new LabeledField(QStringLiteral("Reference Number"), m_reference, form), 2, 1,
                    Qt::AlignTop);
    layout->addLayout(grid);

    m_notes = notesField(m_special ? QStringLiteral("Optional details about this special offering...")
                                   : QStringLiteral("Optional notes..."),
                         m_editing ? m_editing->notes.value_or(QString()) : QString(), form);
    layout->addWidget(new LabeledField(
        m_special ? QStringLiteral("Description / Notes") : QStringLiteral("Notes"), m_notes, form));

    // This note and the sitting label below start empty and hidden. A hidden widget takes no room
    // in the layout, so the form has no gap until one of them is shown.
    m_lockNote = plainBox({}, "depositLockNote", form);
    m_lockNote->hide();
    layout->addWidget(m_lockNote);
    m_sitting = new QLabel(form);
    m_sitting->setObjectName(QStringLiteral("sittingLabel"));
    m_sitting->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(colors::accentDark.name()));
    m_sitting->hide();
    layout->addWidget(m_sitting);
    // Takes up spare height at the bottom, so the fields stay together at the top when the dialog
    // is taller than they need.
    layout->addStretch(1);
    return form;
}

void DonationDialog::buildButtons()
{
    m_cancel = addCancelButton(QStringLiteral("cancelButton"));
    // An edited gift has nothing to follow it, so the button and its shortcuts are made only when
    // adding.
    if (!m_editing) {
        m_saveAnother =
            addBusyButton(QStringLiteral("Save and Add Another"), QStringLiteral("saveAnotherButton"));
        m_saveAnother->setToolTip(QStringLiteral("Save and Add Another (Ctrl+Enter)"));
        // In a Qt dialog an auto-default button becomes the default while it has the focus.
        // Turning this off leaves that role to the save button.
        m_saveAnother->setAutoDefault(false);
        connect(m_saveAnother, &QPushButton::clicked, this, [this] { save(true); });
        // Qt treats Return on the main keyboard and Enter on the number pad as different keys, so
        // Ctrl+Enter needs two shortcuts. Both call save(true) directly, as the button does.
        for (const QKeySequence &keys :
             {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
            auto *shortcut = new QShortcut(keys, this);
            connect(shortcut, &QShortcut::activated, this, [this] { save(true); });
        }
    }
    m_save = addBusyButton(
        m_editing ? QStringLiteral("Save Changes")
                  : (m_special ? QStringLiteral("Save Special Donation") : QStringLiteral("Save Donation")),
        QStringLiteral("saveButton"));
    // Makes this the button that a plain Enter presses.
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] { save(false); });
}

} // namespace qf
