#pragma once

#include "ui/pages/deposits/deposit_details_model.h"

#include <QDialog>
#include <QFuture>
#include <QHash>

#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QTableView;

namespace qf {

class BusyButton;
class DepositDetailsTableModel;

// One stored bank deposit with its donations and the cash expenses applied
// to it, and the buttons that make and open its four documents and their
// folders. Given a deposit id it loads everything itself. While a document
// is being made every action button is disabled, so a second click cannot
// run it twice; failures are shown on the dialog's message line.
class DepositDetailsDialog final : public QDialog
{
    Q_OBJECT
public:
    DepositDetailsDialog(RowId depositId, QWidget *parent = nullptr);

    RowId depositId() const { return m_depositId; }
    // The deposit and both lists have arrived and are shown.
    bool isLoaded() const { return m_loaded; }
    bool isBusy() const { return m_busy; }
    // The dialog's copy of the deposit, as last read.
    std::optional<BankDeposit> deposit() const { return m_deposit; }
    QString message() const;

    // Runs an action as its button does (the IIF export may ask first).
    void trigger(DepositDetailsAction action);

Q_SIGNALS:
    // The deposit and both lists are shown.
    void ready();
    // The deposit could not be read, or no longer exists; error is the user text.
    void loadFailed(const QString &error);

private:
    void build();
    QWidget *buildContent();
    QWidget *detailBox(const QString &label, const char *valueName, QLabel **value);
    static void setBoxValue(QLabel *value, const QString &text);
    QWidget *tableSection(const QString &title, const char *name, DepositDetailsTableModel *model,
                          QTableView **table, QLabel **empty);
    void load();
    void loaded();
    void render();
    void run(DepositDetailsAction action);
    QFuture<QString> start(DepositDetailsAction action, const std::shared_ptr<bool> &opened);
    // Writes the file, then marks the deposit exported together with its entry.
    void exportIif(QFuture<QString> written, const ActivityLogsCompanion &entry);
    void setBusy(bool busy, std::optional<DepositDetailsAction> action = std::nullopt);
    void showMessage(const QString &text, bool error);
    void refreshDeposit();

    RowId m_depositId;
    std::optional<BankDeposit> m_deposit;
    QList<DonationWithDonor> m_donations;
    QList<ExpenseWithFund> m_expenses;
    std::optional<QString> m_loadError;
    bool m_busy = false;
    bool m_loaded = false;
    bool m_messageIsError = false;

    QStackedWidget *m_stack = nullptr;
    QLabel *m_loadState = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_bankAccount = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_totalNote = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_message = nullptr;
    QHash<int, BusyButton *> m_buttons;
    DepositDetailsTableModel *m_donationModel = nullptr;
    DepositDetailsTableModel *m_expenseModel = nullptr;
    QTableView *m_donationTable = nullptr;
    QTableView *m_expenseTable = nullptr;
    QLabel *m_donationsEmpty = nullptr;
    QLabel *m_expensesEmpty = nullptr;
};

} // namespace qf
