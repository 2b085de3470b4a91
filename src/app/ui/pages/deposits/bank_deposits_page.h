#pragma once

#include "ui/kit/page_scaffold.h"
#include "ui/pages/deposits/bank_deposits_page_model.h"

#include <QDateTime>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class BusyButton;
class CashExpensesTableModel;
class DepositHistoryTableModel;
class DepositTableDelegate;
class FilterBar;
class ListCard;
class QuestionDialog;
class UndepositedDonationsTableModel;

// The treasurer's Monday job: the undeposited donations of the fiscal year
// gathered (less the cash paid out of them) into one bank deposit, the
// year's deposit history, and deleting a deposit. A live view over the
// undeposited donations, the categories, the available cash expenses and the
// deposits of the year.
class BankDepositsPage final : public PageScaffold
{
    Q_OBJECT
public:
    enum Card { UndepositedCard, DepositedCard, SelectedCard, CountCard };
    enum Action { ToggleAction, ViewAction, DeleteAction };
    enum Filter { PeriodFilter, MethodFilter, FundFilter, CategoryFilter, TypeFilter };

    explicit BankDepositsPage(int fiscalYear, QWidget *parent = nullptr);
    ~BankDepositsPage() override;

    const BankDepositsPageModel &model() const { return m_model; }
    QDateTime depositDate() const { return m_depositDate; }
    bool isCreating() const { return m_creating; }

    // "Create Deposit": every check in order, then the deposit and its log entry.
    void createDeposit();
    // Asks (twice for a deposit already exported to QuickBooks), then deletes.
    QuestionDialog *requestDelete(const BankDeposit &deposit);
    void viewDeposit(const BankDeposit &deposit);

Q_SIGNALS:
    // The eye button, a double click or Enter on a history row; the
    // deposit's details dialog opens over the page.
    void depositDetailsRequested(qint64 depositId);

private:
    static QLabel *lineLabel(const QString &objectName, QWidget *parent);
    QWidget *buildForm();
    QWidget *buildUndepositedTable();
    QWidget *buildCashExpensesTable();
    QWidget *buildHistoryTable();
    void subscribe();
    void render();
    void renderDonations();
    void renderExpenses();
    void renderHistory();
    void renderTotals();
    void placeSelectAllBox();
    void setCreating(bool creating);
    void storeDeposit(const DepositPlan &plan, const QString &bankAccount, const QString &description,
                      const QDateTime &date);
    void depositCreated();
    QuestionDialog *confirmDelete(const BankDeposit &deposit);
    void deleteDeposit(const BankDeposit &deposit);
    void onDonationAction(int row, int action);
    void onExpenseAction(int row, int action);
    void onHistoryAction(int row, int action);

    int m_year;
    BankDepositsPageModel m_model;
    QDateTime m_depositDate;
    bool m_creating = false;

    QDateEdit *m_dateEdit = nullptr;
    QLineEdit *m_bankAccount = nullptr;
    QLineEdit *m_description = nullptr;
    QLabel *m_selectionText = nullptr;
    QLabel *m_hiddenSelectionText = nullptr;
    BusyButton *m_create = nullptr;

    FilterBar *m_filters = nullptr;

    ListCard *m_donationList = nullptr;
    QLabel *m_donationSummary = nullptr;
    QCheckBox *m_selectAll = nullptr;
    UndepositedDonationsTableModel *m_donationTable = nullptr;
    DepositTableDelegate *m_donationDelegate = nullptr;

    ListCard *m_expenseList = nullptr;
    QLabel *m_expenseSummary = nullptr;
    QLabel *m_shortfall = nullptr;
    QPushButton *m_clearExpenses = nullptr;
    CashExpensesTableModel *m_expenseTable = nullptr;
    DepositTableDelegate *m_expenseDelegate = nullptr;

    ListCard *m_historyList = nullptr;
    DepositHistoryTableModel *m_historyTable = nullptr;
    DepositTableDelegate *m_historyDelegate = nullptr;
};

} // namespace qf
