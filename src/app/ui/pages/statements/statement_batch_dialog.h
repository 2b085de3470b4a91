#pragma once

#include "documents/statements/statement_batch.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qf {

// The progress of "Generate All Statements": first what the run will do
// ("1,480 statements will be written. 12 donors do not receive
// statements."), then "Writing statement 132 of 1,480…" over a bar, and Cancel, which stops the run before
// the next statement (Esc and closing the window do the same). When the run ends the dialog stays to say what
// was written and to list any statement that could not be, until the user closes it.
class StatementBatchDialog final : public QDialog
{
    Q_OBJECT
public:
    StatementBatchDialog(std::shared_ptr<StatementBatchProgress> progress, QWidget *parent = nullptr);
    // A page that goes away (a new fiscal year) stops its run.
    ~StatementBatchDialog() override;

    void finish(const StatementBatchOutcome &outcome);
    // The run could not start or broke off.
    void fail(const QString &message);
    bool isRunning() const { return m_running; }

    QString statusText() const;
    // Empty until the run's plan is known, and again once it has ended.
    QString planText() const;
    QString failuresText() const;

protected:
    void reject() override;

private:
    void poll();
    void stopRunning();

    std::shared_ptr<StatementBatchProgress> m_progress;
    QLabel *m_plan;
    QLabel *m_status;
    QProgressBar *m_bar;
    QPlainTextEdit *m_failures;
    QPushButton *m_button;
    QTimer *m_timer;
    bool m_running = true;
};

} // namespace qf
