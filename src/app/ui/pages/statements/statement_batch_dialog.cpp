/*
 * Shows the progress of a statement run and lets the user cancel it. The dialog shares a progress
 * object with the run and reads it on a timer; the one thing it sends back is the request to
 * cancel. While m_running is set, poll updates the plan, bar and status, and closing the dialog
 * counts as cancelling. A call to finish or fail ends this phase through stopRunning, shows the
 * outcome and turns the same button into Close.
 */
#include "ui/pages/statements/statement_batch_dialog.h"

#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qf {

// The shared pointer keeps the progress object alive for as long as either side still holds it, so
// the run can go on reading it after the dialog is gone.
StatementBatchDialog::StatementBatchDialog(std::shared_ptr<StatementBatchProgress> progress, QWidget *parent)
    : QDialog(parent)
    , m_progress(std::move(progress))
    , m_plan(new QLabel(this))
    , m_status(new QLabel(QStringLiteral("Preparing statements…"), this))
    , m_bar(new QProgressBar(this))
    , m_failures(new QPlainTextEdit(this))
    , m_button(new QPushButton(QStringLiteral("Cancel"), this))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("statementBatchDialog"));
    setWindowTitle(QStringLiteral("Generate All Statements"));
    setAccessibleName(QStringLiteral("Generate All Statements"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(14);
    // The layout sizes the dialog, so a wrapped summary is never cut off.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *title = new QLabel(QStringLiteral("Generate All Statements"), this);
    title->setFont(AppTheme::font(18, QFont::Bold));
    layout->addWidget(title);

    m_plan->setObjectName(QStringLiteral("statementBatchPlan"));
    m_plan->setWordWrap(true);
    // A wrapped label needs a set width here, since the layout derives the size of the dialog from
    // its contents.
    m_plan->setFixedWidth(420);
    m_plan->setTextFormat(Qt::PlainText);
    m_plan->setAccessibleName(QStringLiteral("Statements to write"));
    m_plan->hide();
    layout->addWidget(m_plan);

    m_status->setObjectName(QStringLiteral("statementBatchStatus"));
    m_status->setWordWrap(true);
    m_status->setFixedWidth(420);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setAccessibleName(QStringLiteral("Progress"));
    layout->addWidget(m_status);

    m_bar->setObjectName(QStringLiteral("statementBatchBar"));
    m_bar->setAccessibleName(QStringLiteral("Statements written"));
    // A range of 0 to 0 makes the bar show plain activity until the total is known.
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    layout->addWidget(m_bar);

    m_failures->setObjectName(QStringLiteral("statementBatchFailures"));
    m_failures->setAccessibleName(QStringLiteral("Statements that could not be written"));
    m_failures->setReadOnly(true);
    m_failures->setFixedHeight(120);
    m_failures->hide();
    layout->addWidget(m_failures);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_button->setObjectName(QStringLiteral("statementBatchButton"));
    m_button->setDefault(true);
    buttons->addWidget(m_button);
    layout->addLayout(buttons);
    // One connection serves both labels of the button: reject cancels during the run and closes
    // after it.
    connect(m_button, &QPushButton::clicked, this, &StatementBatchDialog::reject);

    connect(m_timer, &QTimer::timeout, this, &StatementBatchDialog::poll);
    m_timer->start(100);
    // The run's plan is set when it starts, right after the dialog opens:
    // it is shown at once rather than at the first tick.
    QTimer::singleShot(0, this, &StatementBatchDialog::poll);
}

// Asks a run that is still going to stop, but does not wait for it.
StatementBatchDialog::~StatementBatchDialog()
{
    if (m_running)
        m_progress->requestCancel();
}

void StatementBatchDialog::poll()
{
    if (!m_running)
        return;
    // The hidden label doubles as the mark that the plan has not been shown yet, so text and size
    // are set once. This comes before the test of the total, so a plan with nothing to write is
    // shown as well.
    if (m_progress->planned() && m_plan->isHidden()) {
        m_plan->setText(StatementBatch::planText({m_progress->total(), m_progress->skipped()}));
        m_plan->show();
        adjustSize();
    }
    const int total = m_progress->total();
    if (total <= 0)
        return;
    const int done = m_progress->done();
    m_bar->setRange(0, total);
    m_bar->setValue(done);
    // The bar counts finished statements, the text names the one in work: with 3 of 10 done the
    // bar stands at 3 and the text gets 4. The minimum keeps it at 10 once all are done. After a
    // cancel request, "Cancelling…" is left in place.
    if (!m_progress->cancelRequested())
        m_status->setText(StatementBatch::progressText(std::min(done + 1, total), total));
}

void StatementBatchDialog::stopRunning()
{
    // Cleared first: from here on a poll that is already queued returns at once and cannot
    // overwrite the outcome, and reject closes the dialog.
    m_running = false;
    // The outcome now says what was written and skipped.
    m_plan->hide();
    m_plan->clear();
    m_timer->stop();
    // A cancel request had disabled the button, so it must be enabled again or the dialog would
    // have no working Close.
    m_button->setEnabled(true);
    m_button->setText(QStringLiteral("Close"));
    m_button->setFocus();
}

void StatementBatchDialog::finish(const StatementBatchOutcome &outcome)
{
    stopRunning();
    // At least 1, because a total of 0 would turn the bar back into the moving activity display.
    // After a run cancelled at 4 of 10, the bar stays at 4.
    const int total = std::max(1, m_progress->total());
    m_bar->setRange(0, total);
    m_bar->setValue(std::min(total, m_progress->done()));
    m_status->setText(StatementBatch::summary(outcome));
    if (!outcome.failures.isEmpty()) {
        QStringList lines;
        for (const StatementBatchFailure &failure : outcome.failures)
            lines << QStringLiteral("%1: %2").arg(failure.donorName, failure.error);
        m_failures->setPlainText(lines.join(QLatin1Char('\n')));
        m_failures->show();
    }
    adjustSize();
}

void StatementBatchDialog::fail(const QString &message)
{
    stopRunning();
    // An empty bar with a real range, so that it neither moves nor looks complete.
    m_bar->setRange(0, 1);
    m_bar->setValue(0);
    m_status->setText(QStringLiteral("Could not create statements: %1").arg(message));
    adjustSize();
}

// Escape and the window's close button end up here too, so during the run they cancel and the
// dialog stays open until finish or fail is called.
void StatementBatchDialog::reject()
{
    if (!m_running) {
        QDialog::reject();
        return;
    }
    // The statement being written is finished; the run stops before the next.
    m_progress->requestCancel();
    m_button->setEnabled(false);
    m_status->setText(QStringLiteral("Cancelling…"));
}

QString StatementBatchDialog::statusText() const
{
    return m_status->text();
}

// Empty before the plan is known and again after the run, as stopRunning clears the label.
QString StatementBatchDialog::planText() const
{
    return m_plan->text();
}

QString StatementBatchDialog::failuresText() const
{
    return m_failures->toPlainText();
}

} // namespace qf
