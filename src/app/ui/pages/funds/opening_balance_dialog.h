#pragma once

#include "data/stores/opening_balance_store.h"
#include "ui/kit/form_dialog.h"

#include <QHash>
#include <QPointer>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qf {

class AppDropdown;
class BusyButton;

// "Opening Balances": what a fund held on the day the church started keeping
// it here. Sets, changes or clears one fund's at a time; each is logged.
class OpeningBalanceDialog final : public FormDialog
{
    Q_OBJECT
public:
    OpeningBalanceDialog(const QList<Fund> &funds, QWidget *page);

    AppDropdown *fundField() const { return m_fund; }
    QLineEdit *amountField() const { return m_amount; }
    QDateEdit *dateField() const { return m_date; }
    QPushButton *saveButton() const;
    QPushButton *clearButton() const { return m_clear; }

private:
    void showFund();
    void updateButtons();
    void save();
    void clear();
    void setWriting(bool writing);
    void tell(const QString &text, bool failure);
    std::optional<Fund> chosenFund() const;
    bool hasBalance() const;

    QList<Fund> m_funds;
    QHash<RowId, FundOpeningBalance> m_balances;
    QPointer<QWidget> m_page;
    AppDropdown *m_fund;
    QLineEdit *m_amount;
    QDateEdit *m_date;
    QLabel *m_current;
    QPushButton *m_clear;
    BusyButton *m_save;
    bool m_typed = false; // the amount or date was edited since the fund was chosen
    bool m_filling = false;
};

} // namespace qf
