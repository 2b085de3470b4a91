#pragma once

#include "ui/pages/expenses/expense_form.h"

#include <QDialog>

class QPushButton;

namespace qf {

// "Insufficient Fund Balance": asks before an expense takes a fund below
// zero. Accepted by "Continue Anyway"; "Cancel", Esc or closing decline.
class InsufficientBalanceDialog final : public QDialog
{
    Q_OBJECT
public:
    InsufficientBalanceDialog(const BalanceCheck &check, const QString &fundName, bool editing,
                              QWidget *parent = nullptr);

    QString sentence() const { return m_sentence; }
    // "Available Balance|$100.00" … one entry per line, top to bottom.
    QStringList lines() const { return m_lines; }
    QPushButton *continueButton() const { return m_continue; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QString m_sentence;
    QStringList m_lines;
    QPushButton *m_continue;
    QPushButton *m_cancel;
};

} // namespace qf
