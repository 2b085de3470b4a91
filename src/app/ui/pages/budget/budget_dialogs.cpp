/*
 * Implements the dialogs that add or edit a budget line and copy last year's budget. The shared
 * base lays out the frame and, on a click of the main button, calls the subclass's save(). That
 * checks the fields, shows the first problem and stops, or hands a store write with its activity
 * entry to runWrite. runWrite holds the dialog in its saving state until the result arrives, then
 * closes it with a message on the page, or shows the error and lets the user try again.
 */
#include "ui/pages/budget/budget_dialogs.h"

#include "base/format/amount_parser.h"
#include "base/format/money_format.h"
#include "data/activity/activity_log_service.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/labeled_field.h"
#include "ui/kit/page_message_bar.h"
#include "ui/pages/budget/budget_page_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {
namespace {

const QString kModule = QStringLiteral("Budget");
// This label and the two below are also the values the dropdowns are compared by, so the fields
// and the comparisons have to use the same constants. All Funds stands for an empty fund name in
// the stored line.
const QString kAllFunds = QStringLiteral("All Funds");
const QString kSpread = QStringLiteral("Yearly figure, spread evenly");
const QString kMonthly = QStringLiteral("Twelve monthly figures");

QString amountText(double amount)
{
    return formatPlainAmount(amount);
}

FormDialog::Frame frameOf(const QString &objectName, const QString &title)
{
    FormDialog::Frame frame;
    frame.name = objectName;
    frame.title = title;
    frame.width = 560;
    frame.titleSize = 20;
    frame.margins = QMargins(28, 24, 28, 24);
    frame.busyText = QStringLiteral("Saving...");
    return frame;
}

} // namespace

// A subclass adds its fields after this constructor has run; they land in m_form, which already
// has its place in the frame. finishLayout() comes last.
BudgetFormDialog::BudgetFormDialog(const QString &objectName, const QString &title, const QString &actionText,
                                   QWidget *page)
    : FormDialog(frameOf(objectName, title), page)
    , m_page(page)
    , m_form(new QVBoxLayout)
{
    m_form->setSpacing(14);
    frameLayout()->addLayout(m_form);
    addErrorLine(objectName + QStringLiteral("Error"));
    m_cancel = addCancelButton(objectName + QStringLiteral("Cancel"));
    m_save = addBusyButton(actionText, objectName + QStringLiteral("Save"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setDefault(true);
    m_save->setMinimumWidth(120);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Ignores a second press while a write is under way, so a line isn't saved twice.
        if (!isSaving())
            save();
    });
}

QPushButton *BudgetFormDialog::saveButton() const
{
    return m_save;
}

void BudgetFormDialog::addField(const QString &caption, QWidget *input)
{
    input->setAccessibleName(caption);
    m_form->addWidget(new LabeledField(caption, input, this));
}

void BudgetFormDialog::addWidget(QWidget *widget)
{
    m_form->addWidget(widget);
}

void BudgetFormDialog::finishLayout()
{
    setTabOrder(m_cancel, m_save);
}

// The template's body is in this source file, so the dialogs that call it belong here too; a use
// from another file would not link unless that type is instantiated here.
template <typename T>
void BudgetFormDialog::runWrite(QFuture<T> work, const QString &failurePrefix,
                                std::function<QString(const StepValue<T> &)> done)
{
    setSaving(true);
    // The success message goes to the page because the dialog is closing; m_page is a QPointer, so
    // a page already destroyed is skipped. An error stays in the dialog, which leaves its saving
    // state for another try.
    ActionStep::write(this, std::move(work),
                      ActionOutcome<T>{failurePrefix, std::move(done),
                                       [this](const StepValue<T> &) { accept(); },
                                       [this](const QString &) { setSaving(false); },
                                       [this](const QString &text, bool failure) {
                                           if (failure)
                                               showError(text);
                                           else if (m_page)
                                               PageMessageBar::showMessage(m_page, text);
                                       }});
}

// The base class reads the line parameter for the title and button before m_line takes it over by
// move. From there on the body must use m_line, as the parameter may no longer hold its data.
BudgetLineDialog::BudgetLineDialog(int fiscalYear, std::optional<BudgetLine> line,
                                   const BudgetChoices &choices, QWidget *page)
    : BudgetFormDialog(QStringLiteral("budgetLineDialog"),
                       line ? QStringLiteral("Edit Budget Line") : QStringLiteral("Add Budget Line"),
                       line ? QStringLiteral("Update") : QStringLiteral("Save"), page)
    , m_fiscalYear(fiscalYear)
    , m_line(std::move(line))
    , m_choices(choices)
{
    // The line's own names stay choosable even when they are inactive or gone.
    if (m_line) {
        // The reference points into the dialog's own copy of the choices, so a name added here
        // does not reach the page's lists.
        QStringList &own =
            m_line->kind == BudgetKind::Income ? m_choices.incomeCategories : m_choices.expenseCategories;
        if (!own.contains(m_line->category))
            own.prepend(m_line->category);
        if (!m_line->fund.isEmpty() && !m_choices.funds.contains(m_line->fund))
            m_choices.funds.prepend(m_line->fund);
    }
    m_kind = new AppDropdown(this);
    m_kind->setObjectName(QStringLiteral("budgetKindField"));
    m_kind->setStringItems({QStringLiteral("Income"), QStringLiteral("Expense")});
    m_kind->setValue(budgetKindName(m_line ? m_line->kind : BudgetKind::Income));
    addField(QStringLiteral("Type"), m_kind);

    m_category = new AppDropdown(this);
    m_category->setObjectName(QStringLiteral("budgetCategoryField"));
    addField(QStringLiteral("Category"), m_category);
    // Filled before the line's category is set, so that the name is in the list by then. The
    // change handler is connected after both, which leaves the opening value alone.
    fillCategories();
    if (m_line)
        m_category->setValue(m_line->category);
    connect(m_kind, &AppDropdown::changed, this, [this] { fillCategories(); });

    m_fund = new AppDropdown(this);
    m_fund->setObjectName(QStringLiteral("budgetFundField"));
    m_fund->setStringItems(QStringList{kAllFunds} + m_choices.funds);
    m_fund->setValue(m_line && !m_line->fund.isEmpty() ? m_line->fund : kAllFunds);
    addField(QStringLiteral("Fund"), m_fund);

    m_entry = new AppDropdown(this);
    m_entry->setObjectName(QStringLiteral("budgetEntryField"));
    m_entry->setStringItems({kSpread, kMonthly});
    m_entry->setValue(m_line && m_line->monthly ? kMonthly : kSpread);
    addField(QStringLiteral("Entered As"), m_entry);
    connect(m_entry, &AppDropdown::changed, this, [this] { showEntryMode(); });

    m_yearlyBox = new QWidget(this);
    auto *yearlyLayout = new QVBoxLayout(m_yearlyBox);
    yearlyLayout->setContentsMargins(0, 0, 0, 0);
    // Figures go into the fields of the mode the line was stored in; the other mode starts blank.
    m_yearly = new QLineEdit(m_line && !m_line->monthly ? amountText(m_line->annualAmount) : QString(), this);
    m_yearly->setObjectName(QStringLiteral("budgetYearlyField"));
    m_yearly->setPlaceholderText(QStringLiteral("0.00"));
    m_yearly->setAccessibleName(QStringLiteral("Yearly Budget"));
    yearlyLayout->addWidget(new LabeledField(QStringLiteral("Yearly Budget"), m_yearly, m_yearlyBox));
    addWidget(m_yearlyBox);

    m_monthsBox = new QWidget(this);
    auto *grid = new QGridLayout(m_monthsBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const QStringList names = BudgetPageModel::monthNames();
    for (int month = 0; month < 12; ++month) {
        auto *field = new QLineEdit(m_line && m_line->monthly ? amountText(m_line->months[month]) : QString(),
                                    m_monthsBox);
        // Object names count from 1 while the array counts from 0, the same shift monthField()
        // makes. In the grid, index 6 lands in row 1, column 2, since 6 / 4 is 1 and 6 % 4 is 2.
        field->setObjectName(QStringLiteral("budgetMonthField%1").arg(month + 1));
        field->setPlaceholderText(QStringLiteral("0.00"));
        field->setAccessibleName(names[month]);
        m_months[month] = field;
        grid->addWidget(new LabeledField(names[month], field, m_monthsBox), month / 4, month % 4);
    }
    addWidget(m_monthsBox);
    // Hides the box that isn't in use at the start; the handler connected above takes care of
    // later changes.
    showEntryMode();
    finishLayout();
    m_kind->setFocus();
}

void BudgetLineDialog::fillCategories()
{
    // The item texts set in the constructor double as values here and in save(), so a changed
    // label has to be changed in all three places.
    const bool income = m_kind->shownValue().toString() == QLatin1String("Income");
    m_category->setStringItems(income ? m_choices.incomeCategories : m_choices.expenseCategories);
}

void BudgetLineDialog::showEntryMode()
{
    const bool monthly = m_entry->shownValue().toString() == kMonthly;
    m_yearlyBox->setVisible(!monthly);
    m_monthsBox->setVisible(monthly);
    adjustSize();
}

void BudgetLineDialog::save()
{
    // Starts from the stored line, so what the form does not show, such as the id, survives an
    // edit. The figures of the mode not chosen stay as they were, and line.monthly says which set
    // was entered.
    BudgetLine line = m_line.value_or(BudgetLine());
    line.fiscalYear = m_fiscalYear;
    line.kind = m_kind->shownValue().toString() == QLatin1String("Expense") ? BudgetKind::Expense
                                                                            : BudgetKind::Income;
    line.category = m_category->shownText();
    if (line.category.isEmpty()) {
        showError(line.kind == BudgetKind::Income
                      ? QStringLiteral("Add a donation category first (Categories page).")
                      : QStringLiteral("Add an expense category first (Categories page)."));
        return;
    }
    const QString fund = m_fund->shownText();
    line.fund = fund == kAllFunds ? QString() : fund;
    line.monthly = m_entry->shownValue().toString() == kMonthly;
    if (line.monthly) {
        for (int month = 0; month < 12; ++month) {
            const QString text = m_months[month]->text().trimmed();
            // A blank month is allowed and counts as 0. The first month with an error ends the
            // save, with its name before the message and the focus in its field.
            const QString error = text.isEmpty() ? QString() : BudgetPageModel::amountError(text);
            if (!error.isEmpty()) {
                showError(BudgetPageModel::monthNames()[month] + QStringLiteral(": ") + error);
                m_months[month]->setFocus();
                return;
            }
            line.months[month] = text.isEmpty() ? 0.0 : *parseAmount(text);
        }
    } else {
        // The result of parseAmount is dereferenced without a check, here and for the months. That
        // relies on amountError() reporting every text parseAmount cannot read, so the two must
        // stay in step.
        const QString error = BudgetPageModel::amountError(m_yearly->text());
        if (!error.isEmpty()) {
            showError(error);
            m_yearly->setFocus();
            return;
        }
        line.annualAmount = *parseAmount(m_yearly->text());
    }
    showError(QString());
    const bool editing = m_line.has_value();
    const QString details =
        QStringLiteral("%1 %2: %3")
            .arg(QString::number(m_fiscalYear), BudgetPageModel::lineName(line.category, line.fund),
                 line.monthly ? QStringLiteral("monthly figures") : formatMoney(line.annualAmount));
    runWrite(BudgetStore().saveBudgetLine(
                 line, ActivityLogService::entry(editing ? QStringLiteral("Edit Budget Line")
                                                         : QStringLiteral("Add Budget Line"),
                                                 details, kModule)),
             editing ? QStringLiteral("Could not update budget line")
                     : QStringLiteral("Could not add budget line"),
             [editing](RowId) {
                 return editing ? QStringLiteral("Budget line updated.")
                                : QStringLiteral("Budget line added.");
             });
}

CopyBudgetDialog::CopyBudgetDialog(int fiscalYear, QWidget *page)
    : BudgetFormDialog(QStringLiteral("copyBudgetDialog"), QStringLiteral("Copy from Last Year"),
                       QStringLiteral("Copy"), page)
    , m_fiscalYear(fiscalYear)
{
    // For 2025 this reads as copying the 2024 lines into 2025; %2 occurs twice and one arg() call
    // fills both.
    auto *help =
        new QLabel(QStringLiteral("Copies the %1 budget lines into %2. Lines %2 already has are kept "
                                  "as they are.")
                       .arg(fiscalYear - 1)
                       .arg(fiscalYear),
                   this);
    help->setWordWrap(true);
    help->setProperty("role", QStringLiteral("caption"));
    addWidget(help);
    m_percent = new QLineEdit(QStringLiteral("0"), this);
    m_percent->setObjectName(QStringLiteral("copyBudgetPercentField"));
    addField(QStringLiteral("Increase (%)"), m_percent);
    finishLayout();
    m_percent->setFocus();
    m_percent->selectAll();
}

void CopyBudgetDialog::save()
{
    const std::optional<double> percent = parseAmount(m_percent->text());
    // -100 is refused, as it would bring each line down to zero, and 1000, eleven times the old
    // figure, is the highest taken. Text that is not a number is caught first, before the value is
    // read.
    if (!percent || *percent <= -100.0 || *percent > 1000.0) {
        showError(QStringLiteral("Enter a percentage between -99 and 1000, such as 3."));
        m_percent->setFocus();
        return;
    }
    showError(QString());
    // Six significant digits without trailing zeros: 3 is logged as 3% and 2.5 as 2.5%.
    const QString details = QStringLiteral("From %1 to %2, %3%")
                                .arg(m_fiscalYear - 1)
                                .arg(m_fiscalYear)
                                .arg(QString::number(*percent, 'g', 6));
    runWrite<int>(
        BudgetStore().copyBudget(m_fiscalYear - 1, m_fiscalYear, *percent,
                                 ActivityLogService::entry(QStringLiteral("Copy Budget"), details, kModule)),
        QStringLiteral("Could not copy the budget"), [this](int copied) {
            // Nothing copied is a success, not an error: the year before has no lines, or this
            // year already has them all.
            if (copied == 0)
                return QStringLiteral("%1 has no budget lines that %2 lacks.")
                    .arg(m_fiscalYear - 1)
                    .arg(m_fiscalYear);
            return copied == 1 ? QStringLiteral("1 budget line copied.")
                               : QStringLiteral("%1 budget lines copied.").arg(copied);
        });
}

} // namespace qf
