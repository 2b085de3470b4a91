/*
 * Builds one form that serves both for adding an expense and for changing one. Whether m_editing
 * holds an expense decides the mode, and with it the title, the button text and the starting
 * values. The constructor settles the date first, then build() makes the widgets and load() runs
 * last. The handlers of the three dropdowns store the choice and set a separate touched flag,
 * while the notes and warnings wait hidden in the layout until they apply.
 */
#include "ui/pages/expenses/expense_dialog.h"

#include "base/format/fiscal_dates.h"
#include "base/time/clock.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/theme/app_colors.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

constexpr int kWidth = 680;

QLabel *plainBox(const QString &text, const char *name, QWidget *parent)
{
    return FormDialog::noteBox(text, QString::fromLatin1(name), parent);
}

// Runs while the base class is being constructed, before m_editing exists, so the mode comes in as
// a parameter.
FormDialog::Frame frame(bool editing)
{
    FormDialog::Frame frame;
    frame.name = QStringLiteral("expenseDialog");
    frame.title = editing ? QStringLiteral("Edit Expense") : QStringLiteral("Add Expense");
    frame.subtitle = editing ? QStringLiteral("Update payment details, category, fund or notes.")
                             : QStringLiteral("Register a payment, bill, check or money leaving a fund.");
    frame.width = kWidth;
    return frame;
}

// A field with its caption above and an error line under it.
QVBoxLayout *column(const QString &caption, QWidget *input, QWidget *extra, QWidget *form)
{
    // Has no parent yet; the grid takes it over in addLayout(). A null extra means a field without
    // an error line, as for the method, the check number and the date.
    auto *layout = new QVBoxLayout;
    layout->setSpacing(4);
    layout->addWidget(new LabeledField(caption, input, form));
    if (extra)
        layout->addWidget(extra);
    return layout;
}

} // namespace

// The base is initialised first, so has_value() is read before the expense is moved into
// m_editing. After that only m_editing may be used.
ExpenseDialog::ExpenseDialog(int fiscalYear, std::optional<Expense> editing, QWidget *parent)
    : FormDialog(frame(editing.has_value()), parent)
    , m_year(fiscalYear)
    , m_editing(std::move(editing))
{
    // Has to be set before build(), because buildForm() gives this date to the date field.
    m_date = m_editing ? safeFiscalDate(m_editing->expenseDate, m_year, Clock::now())
                       : initialDate(m_year, Clock::now());
    build();
    load();
}

void ExpenseDialog::build()
{
    setDiscardQuestion(QStringLiteral("Discard this expense?"));
    addStates(buildForm(), QStringLiteral("expenseFormError"));
    buildButtons();
}

// Places the fields in a grid of two equal columns, then the notes and the two messages across the
// full width. The form is returned to build(), which passes it to addStates().
QWidget *ExpenseDialog::buildForm()
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    m_payee = new QLineEdit(form);
    m_payee->setObjectName(QStringLiteral("payeeField"));
    m_payee->setPlaceholderText(QStringLiteral("Example: Edison, Gas Company, Secretary..."));
    if (m_editing)
        m_payee->setText(m_editing->payee);
    m_payeeError = fieldError(QStringLiteral("payeeError"), form);
    grid->addLayout(column(QStringLiteral("Payee / Recipient"), m_payee, m_payeeError, form), 0, 0,
                    Qt::AlignTop);

    m_amount = amountField(m_editing ? std::optional<double>(m_editing->amount) : std::nullopt, form);
    // Read right after the field was filled, before anyone can type, so it holds the starting
    // amount exactly as the field writes it.
    m_initialAmountText = m_amount->text();
    m_amountError = fieldError(QStringLiteral("amountError"), form);
    grid->addLayout(column(QStringLiteral("Amount"), m_amount, m_amountError, form), 0, 1, Qt::AlignTop);

    // The dropdown, the box for no funds and the note share one container, so the grid sees a
    // single cell whichever of them is visible.
    auto *fundBoxes = new QWidget(form);
    auto *fundLayout = new QVBoxLayout(fundBoxes);
    fundLayout->setContentsMargins(0, 0, 0, 0);
    fundLayout->setSpacing(4);
    m_fund = new AppDropdown(fundBoxes);
    m_fund->setObjectName(QStringLiteral("fundField"));
    m_noFunds = plainBox(QStringLiteral("No active funds available."), "noFundsBox", fundBoxes);
    m_noFunds->hide();
    m_fundNote = fieldError(QStringLiteral("fundNote"), fundBoxes);
    m_fundNote->setWordWrap(true);
    fundLayout->addWidget(new LabeledField(QStringLiteral("Fund"), m_fund, fundBoxes));
    fundLayout->addWidget(m_noFunds);
    fundLayout->addWidget(m_fundNote);
    grid->addWidget(fundBoxes, 1, 0, Qt::AlignTop);
    connect(m_fund, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_fund->setValue(value);
        m_fundTouched = true;
        // Looks the chosen number up in m_funds and shows the note only for an entry marked as a
        // placeholder; choosing an ordinary fund hides it again.
        m_fundNote->setVisible(m_funds.value(value.toInt()).placeholder);
    });

    auto *categoryBoxes = new QWidget(form);
    auto *categoryLayout = new QVBoxLayout(categoryBoxes);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    categoryLayout->setSpacing(4);
    m_category = new AppDropdown(categoryBoxes);
    m_category->setObjectName(QStringLiteral("categoryField"));
    m_noCategories =
        plainBox(QStringLiteral("No active expense categories available."), "noCategoriesBox", categoryBoxes);
    m_noCategories->hide();
    categoryLayout->addWidget(
        new LabeledField(QStringLiteral("Expense Category"), m_category, categoryBoxes));
    categoryLayout->addWidget(m_noCategories);
    grid->addWidget(categoryBoxes, 1, 1, Qt::AlignTop);
    connect(m_category, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_category->setValue(value);
        // Records that a choice was made here, which the value alone cannot tell, since a preset
        // category looks the same.
        m_categoryTouched = true;
    });

    m_method = new AppDropdown(form);
    m_method->setObjectName(QStringLiteral("methodField"));
    grid->addLayout(column(QStringLiteral("Payment Method"), m_method, nullptr, form), 2, 0, Qt::AlignTop);
    connect(m_method, &AppDropdown::changed, this, [this](const QVariant &value) {
        m_method->setValue(value);
        m_methodTouched = true;
    });

    m_checkNumber = new QLineEdit(form);
    m_checkNumber->setObjectName(QStringLiteral("checkNumberField"));
    m_checkNumber->setPlaceholderText(QStringLiteral("Optional"));
    // The number is optional in the record; without one the field stays empty and its placeholder
    // shows.
    if (m_editing)
        m_checkNumber->setText(m_editing->checkNumber.value_or(QString()));
    grid->addLayout(column(QStringLiteral("Check / Reference Number"), m_checkNumber, nullptr, form), 2, 1,
                    Qt::AlignTop);

    // Converted to local time before the day is taken, as the day can differ: 23:30 UTC on 5 March
    // is already 6 March at UTC+2.
    m_dateEdit =
        yearDateField(m_year, m_date.toLocalTime().date(),
                      m_editing ? QStringLiteral("Select expense date for Fiscal Year %1").arg(m_year)
                                : QStringLiteral("Select expense date · Fiscal Year %1").arg(m_year),
                      form);
    // Connected after the field has received its starting date, so only later changes reach
    // pickDate().
    connect(m_dateEdit, &QDateEdit::dateChanged, this, &ExpenseDialog::pickDate);
    grid->addLayout(column(QStringLiteral("Expense Date"), m_dateEdit, nullptr, form), 3, 0, Qt::AlignTop);
    layout->addLayout(grid);

    m_notes = notesField(QStringLiteral("Optional notes about this expense..."),
                         m_editing ? m_editing->notes.value_or(QString()) : QString(), form);
    layout->addWidget(new LabeledField(QStringLiteral("Notes"), m_notes, form));

    // Stands below the notes and says where a category can be created, while m_noCategories only
    // marks the category cell. Both start hidden.
    m_categoryNotice = new QLabel(
        QStringLiteral(
            "No active expense categories were found. Please create one in Categories > Expense Categories."),
        form);
    m_categoryNotice->setObjectName(QStringLiteral("noCategoryNotice"));
    m_categoryNotice->setWordWrap(true);
    m_categoryNotice->setStyleSheet(
        QStringLiteral("background: #FFF7ED; border: 1px solid #FDBA74; border-radius: 8px; padding: 8px; "
                       "color: %1;")
            .arg(colors::warning.name()));
    m_categoryNotice->hide();
    layout->addWidget(m_categoryNotice);

    // Created without text, so a text has to be set before it is shown.
    m_lockNote = plainBox({}, "depositLockNote", form);
    m_lockNote->hide();
    layout->addWidget(m_lockNote);
    // Takes up the spare height, so the fields stay together at the top when the dialog is taller
    // than the form.
    layout->addStretch(1);
    return form;
}

void ExpenseDialog::buildButtons()
{
    m_cancel = addCancelButton(QStringLiteral("cancelButton"));
    m_save = addBusyButton(m_editing ? QStringLiteral("Save Changes") : QStringLiteral("Save Expense"),
                           QStringLiteral("saveButton"));
    // As the default button of the dialog it also answers Enter, for instance from the payee
    // field, so save() can run without a click.
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &ExpenseDialog::save);
}

} // namespace qf
