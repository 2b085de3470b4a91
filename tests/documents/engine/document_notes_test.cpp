// A workbook that had to shorten a text past Excel's cell limit is still
// written, and the page that asked for it is told so once.
#include "documents/deposits/deposit_export_service.h"
#include "documents/deposits/deposit_rows.h"
#include "documents/engine/document_notes.h"
#include "documents/reports/report_export_service.h"

#include <QFile>
#include <QFileInfo>

namespace qf {
namespace {

class DocumentNotesTest : public test::ReportTest
{
};

TEST_F(DocumentNotesTest, AWorkbookWithATooLongTextIsWrittenAndSaysSoOnce)
{
    const QString longNote(40'000, QLatin1Char('x'));
    ExpenseWithFund refund = test::expense(QStringLiteral("Florist"), QStringLiteral("General"),
                                           QStringLiteral("Flowers"), 40, QStringLiteral("Cash"));
    refund.expense.notes = longNote;

    const QString report = ReportExportService::writeExpensesReport(ReportFormat::Excel, {refund}, 2025);
    EXPECT_TRUE(QFileInfo(report).size() > 0);
    EXPECT_EQ(DocumentNotes::take(report),
              QStringLiteral("Some long texts were shortened to fit Excel's limit in %1")
                  .arg(QFileInfo(report).fileName()));
    EXPECT_TRUE(DocumentNotes::take(report).isEmpty()) << "told once";

    // The same export without the long text says nothing, also after one that did.
    refund.expense.notes = QStringLiteral("short");
    ReportExportService::writeExpensesReport(ReportFormat::Excel, {refund}, 2025);
    EXPECT_TRUE(DocumentNotes::take(report).isEmpty());

    const QString deposit =
        DepositExportService::writeExcel({}, test::depositRow(3, 10, false, longNote), test::manyGifts(1));
    EXPECT_TRUE(DocumentNotes::take(deposit).startsWith(QStringLiteral("Some long texts were shortened")));
    const QString csv =
        DepositExportService::writeCsv({}, test::depositRow(3, 10, false, longNote), test::manyGifts(1));
    EXPECT_TRUE(DocumentNotes::take(csv).isEmpty()) << "a CSV has no cell limit";
}

} // namespace
} // namespace qf
