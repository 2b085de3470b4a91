#pragma once

#include "ui/pages/expenses/expense_form.h"

#include <QDateTime>
#include <QDialog>
#include <QFuture>
#include <QPointer>

#include <functional>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace qf {

class AppDropdown;
class BusyButton;
class InsufficientBalanceDialog;
class QuestionDialog;

// What AddExpenseDialog and EditExpenseDialog share: loading the fund and
// category lists, the fields, the checks, the negative-balance warning and
// the save. A value the user leaves alone in an edit is written back exactly
// as stored.
class ExpenseDialog : public QDialog
{
    Q_OBJECT
public:
    bool isEditing() const { return m_editing.has_value(); }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    // The bank deposit holding the edited expense; its amount, fund and method are locked.
    std::optional<RowId> lockingDeposit() const { return m_depositId; }
    const QList<ExpenseChoice> &fundChoices() const { return m_funds; }
    const QList<ExpenseChoice> &categoryChoices() const { return m_categories; }
    const QList<ExpenseChoice> &methodChoices() const { return m_methods; }
    QDateTime selectedDate() const { return m_date; }
    // The warning on screen while it asks, else nullptr.
    InsufficientBalanceDialog *warning() const { return m_warning; }
    // True when closing now would lose what the user typed or changed.
    bool hasTypedValues() const;
    // Esc, "Cancel" and the window's close button: asks "Discard this
    // expense?" first when there are typed values.
    void reject() override;

protected:
    ExpenseDialog(int fiscalYear, std::optional<Expense> editing, QWidget *parent);

private:
    void build();
    QWidget *buildForm();
    void buildButtons(QVBoxLayout *layout);
    void load();
    template <typename T> void loadInto(QFuture<T> future, std::function<void(const T &)> store);
    void loadStep(bool failed, const QString &message = {});
    void finishLoading();
    void pickDate(const QDate &date);
    bool validateFields();
    void save();
    void checkBalance(const ExpenseChoice &fund, double amount);
    void write(const ExpenseChoice &fund, double amount);
    void setSaving(bool saving);
    void showOutcome(const QString &message);

    int m_year;
    std::optional<Expense> m_editing;
    bool m_loading = true;
    bool m_saving = false;
    bool m_loadFailed = false;
    int m_pendingLoads = 0;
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
    QPointer<QuestionDialog> m_discardQuestion;

    QStackedWidget *m_stack = nullptr;
    QLabel *m_loadError = nullptr;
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
