#pragma once

#include "ui/kit/form_dialog.h"
#include "ui/pages/expenses/expense_form.h"

#include <QDateTime>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qf {

class AppDropdown;
class BusyButton;
class InsufficientBalanceDialog;

// What AddExpenseDialog and EditExpenseDialog share: loading the fund and
// category lists, the fields, the checks, the negative-balance warning and
// the save. A value the user leaves alone in an edit is written back exactly
// as stored.
class ExpenseDialog : public FormDialog
{
    Q_OBJECT
public:
    bool isEditing() const { return m_editing.has_value(); }
    // The bank deposit holding the edited expense; its amount, fund and method are locked.
    std::optional<RowId> lockingDeposit() const { return m_depositId; }
    const QList<ExpenseChoice> &fundChoices() const { return m_funds; }
    const QList<ExpenseChoice> &categoryChoices() const { return m_categories; }
    const QList<ExpenseChoice> &methodChoices() const { return m_methods; }
    QDateTime selectedDate() const { return m_date; }
    // The warning on screen while it asks, else nullptr.
    InsufficientBalanceDialog *warning() const { return m_warning; }
    // True when closing now would lose what the user typed or changed.
    // Esc, "Cancel" and the window's close button ask "Discard this
    // expense?" first when there are any.
    bool hasTypedValues() const override;

protected:
    ExpenseDialog(int fiscalYear, std::optional<Expense> editing, QWidget *parent);
    // The balance warning asks: the dialog stays until it is answered.
    bool isBusyElsewhere() const override { return m_warning != nullptr; }

private:
    void build();
    QWidget *buildForm();
    void buildButtons();
    void load();
    // Fills the form from the lists; returns the field to start in.
    QWidget *finishLoading();
    void pickDate(const QDate &date);
    bool validateFields();
    void save();
    void checkBalance(const ExpenseChoice &fund, double amount);
    void write(const ExpenseChoice &fund, double amount);
    void showOutcome(const QString &message);

    int m_year;
    std::optional<Expense> m_editing;
    std::optional<RowId> m_depositId;

    QList<Fund> m_activeFunds;
    QList<Fund> m_allFunds;
    QList<ExpenseCategory> m_activeCategories;
    QList<ExpenseChoice> m_funds;
    QList<ExpenseChoice> m_categories;
    QList<ExpenseChoice> m_methods;
    bool m_fundTouched = false;
    bool m_categoryTouched = false;
    bool m_methodTouched = false;
    bool m_dateTouched = false;
    QDateTime m_date;
    QString m_initialAmountText;
    InsufficientBalanceDialog *m_warning = nullptr;

    QLineEdit *m_payee = nullptr;
    QLabel *m_payeeError = nullptr;
    QLineEdit *m_amount = nullptr;
    QLabel *m_amountError = nullptr;
    AppDropdown *m_fund = nullptr;
    QLabel *m_noFunds = nullptr;
    QLabel *m_fundNote = nullptr;
    AppDropdown *m_category = nullptr;
    QLabel *m_noCategories = nullptr;
    AppDropdown *m_method = nullptr;
    QLineEdit *m_checkNumber = nullptr;
    QDateEdit *m_dateEdit = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QLabel *m_categoryNotice = nullptr;
    QLabel *m_lockNote = nullptr;
    QPushButton *m_cancel = nullptr;
    BusyButton *m_save = nullptr;
};

} // namespace qf
