// The batch dialog tells what the run will do before the first statement is
// written: as soon as the run starts its plan is known and shown, and once
// the run ends the outcome takes its place.
#include "ui/pages/statements/statement_batch_dialog.h"

#include "support/ledger_widget_test.h"

#include <QLabel>

namespace qf {
namespace {

class StatementBatchDialogTest : public test::LedgerWidgetTest
{
};

StatementRequest request(RowId id, const QString &first, bool receives)
{
    StatementRequest row;
    row.donor.id = id;
    row.donor.firstName = first;
    row.donor.lastName = QStringLiteral("Lee");
    row.donor.receiveStatements = receives;
    row.year = 2026;
    return row;
}

TEST_F(StatementBatchDialogTest, ThePlanIsShownBeforeTheFirstStatementAndGivesWayToTheOutcome)
{
    auto progress = std::make_shared<StatementBatchProgress>();
    auto *dialog = new StatementBatchDialog(progress);
    dialog->open();
    EXPECT_EQ(dialog->planText(), QString());
    EXPECT_EQ(dialog->statusText(), QStringLiteral("Preparing statements…"));

    // What the page does: start the run right after opening the dialog. The
    // plan is there on return, before any statement is written.
    const QList<StatementRequest> requests{request(1, QStringLiteral("Ann"), true),
                                           request(2, QStringLiteral("Bob"), false),
                                           request(3, QStringLiteral("Cy"), true)};
    progress->requestCancel(); // nothing is written; the plan still stands
    QFuture<StatementBatchOutcome> run = StatementBatch::start(requests, progress);
    EXPECT_TRUE(progress->planned());
    EXPECT_EQ(progress->total(), 2);
    EXPECT_EQ(progress->skipped(), 1);
    QCoreApplication::processEvents();
    const QString plan = QStringLiteral("2 statements will be written. 1 donor does not receive statements.");
    EXPECT_EQ(dialog->planText(), plan);
    EXPECT_TRUE(dialog->findChild<QLabel *>(QStringLiteral("statementBatchPlan"))->isVisible());
    screenshot(dialog, QStringLiteral("statements_batch_plan"));

    const StatementBatchOutcome outcome = run.result();
    EXPECT_TRUE(outcome.cancelled);
    dialog->finish(outcome);
    EXPECT_EQ(dialog->planText(), QString());
    EXPECT_FALSE(dialog->findChild<QLabel *>(QStringLiteral("statementBatchPlan"))->isVisible());
    EXPECT_EQ(dialog->statusText(),
              QStringLiteral("Wrote 0 statements. Skipped 1 donor that does not receive statements. "
                             "Cancelled before the end."));
}

} // namespace
} // namespace qf
