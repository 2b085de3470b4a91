// Donors' names in other scripts printed in the statement, the receipt and the
// deposit report, read back with poppler; and a character no installed font
// has is reported instead of printing as nothing.
#include "documents/deposits/deposit_pdf_service.h"
#include "documents/deposits/deposit_rows.h"
#include "documents/engine/document_notes.h"
#include "documents/engine/external_readers.h"
#include "documents/receipts/receipt_pdf_service.h"
#include "documents/statements/statement_batch.h"
#include "documents/statements/statement_pdf_service.h"

#include <QDir>
#include <QRegularExpression>

namespace qf {
namespace {

struct ScriptName {
    const char *script;
    const char *first;
    const char *last;
};

// Names whose every character maps back to itself in the PDF's text layer.
// (A CJK font shares one glyph between some ideographs and their radicals,
// and a Devanagari conjunct is one glyph; a reader copying those gets the
// radical or loses a letter, though the page prints them right.)
const ScriptName kNames[] = {
    {"Latin with accents", "Nguyễn", "Văn An"},
    {"Cyrillic", "Ньютон", "Иванов"},
    {"Greek", "Αθηνά", "Παππάς"},
    {"Chinese", "李", "明华"},
    {"Japanese", "さくら", "田中"},
    {"Korean", "김민수", "박"},
    {"Arabic", "محمد", "علي"},
    {"Hebrew", "דוד", "כהן"},
    {"Devanagari", "राम", "कुमार"},
    {"Thai", "สมชาย", "ใจดี"},
};

// pdftotext gives Arabic in its presentation forms and wraps right-to-left
// runs in embedding marks: compare the letters, not their encoding.
QString letters(const QString &text)
{
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
    return text.normalized(QString::NormalizationForm_KC).remove(marks);
}

class NamesInScripts : public test::ReportTest
{
protected:
    QString folder() const { return m_dirs.root() + QStringLiteral("/out"); }
    void SetUp() override
    {
        QDir().mkpath(folder());
        writeSettings({{QStringLiteral("organizationName"), QStringLiteral("Grace Church")}});
    }

    static Donor donor(RowId id, const ScriptName &name)
    {
        Donor row;
        row.id = id;
        row.firstName = QString::fromUtf8(name.first);
        row.lastName = QString::fromUtf8(name.last);
        return row;
    }

    static QString readBack(const QString &path)
    {
        const test::ProcessOutput out = test::pdfToText(path);
        EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
        return letters(out.out);
    }
};

TEST_F(NamesInScripts, StatementsAndReceiptsPrintEveryScript)
{
    RowId id = 1;
    for (const ScriptName &name : kNames) {
        SCOPED_TRACE(name.script);
        const Donor giver = donor(id++, name);
        const QString first = letters(giver.firstName);
        const QString last = letters(giver.lastName);

        StatementRequest request;
        request.donor = giver;
        request.year = 2025;
        request.detailed = true;
        DonationWithDonor gift = test::donation(giver.id, giver.firstName, giver.lastName, 20.0);
        gift.donor = giver;
        request.donations << gift;
        const QString statement =
            StatementPdfService::writeStatement(request, StatementResources::load({}), folder());
        const QString statementText = readBack(statement);
        EXPECT_TRUE(statementText.contains(first) && statementText.contains(last))
            << statementText.toStdString();
        EXPECT_TRUE(DocumentNotes::take(statement).isEmpty());

        const QString receipt =
            ReceiptPdfService::writeReceipt(gift.donation, giver, ReceiptResources::load({}), folder());
        const QString receiptText = readBack(receipt);
        EXPECT_TRUE(receiptText.contains(first) && receiptText.contains(last)) << receiptText.toStdString();
        EXPECT_TRUE(DocumentNotes::take(receipt).isEmpty());
    }
}

TEST_F(NamesInScripts, TheDepositReportPrintsEveryScript)
{
    QList<DonationWithDonor> gifts;
    RowId id = 1;
    for (const ScriptName &name : kNames)
        gifts << test::donation(id++, QString::fromUtf8(name.first), QString::fromUtf8(name.last), 10.0);
    const QString path = DepositPdfService::writeDepositPdf({}, test::depositRow(5, 100.0), gifts);
    const QString text = readBack(path);
    for (const ScriptName &name : kNames) {
        EXPECT_TRUE(text.contains(letters(QString::fromUtf8(name.first))) &&
                    text.contains(letters(QString::fromUtf8(name.last))))
            << name.script << "\n"
            << text.toStdString();
    }
    EXPECT_TRUE(DocumentNotes::take(path).isEmpty());
}

TEST_F(NamesInScripts, ACharacterNoFontHasIsReportedForTheFile)
{
    // A private-use character from the supplementary planes: no font draws it.
    const QString nobody = QStringLiteral("Ann") + QString::fromUcs4(U"\U000F0000");
    EXPECT_FALSE(PdfTextStyle::canDraw(nobody));
    EXPECT_TRUE(PdfTextStyle::canDraw(QStringLiteral("Ann Lee\tüß")));

    Donor giver;
    giver.id = 3;
    giver.firstName = nobody;
    giver.lastName = QStringLiteral("Lee");
    DonationWithDonor gift = test::donation(3, giver.firstName, giver.lastName, 5.0);
    gift.donation.id = 77;
    const QString receipt =
        ReceiptPdfService::writeReceipt(gift.donation, giver, ReceiptResources::load({}), folder());
    EXPECT_EQ(DocumentNotes::take(receipt),
              QStringLiteral("Some names could not be drawn in %1").arg(QFileInfo(receipt).fileName()));
    EXPECT_TRUE(DocumentNotes::take(receipt).isEmpty()) << "taken once";

    const QString deposit = DepositPdfService::writeDepositPdf({}, test::depositRow(6, 5.0), {gift});
    EXPECT_FALSE(DocumentNotes::take(deposit).isEmpty());

    // A run of statements names the files in its summary.
    StatementRequest good;
    good.donor = donor(4, kNames[1]);
    good.year = 2025;
    StatementRequest bad;
    bad.donor = giver;
    bad.year = 2025;
    StatementBatchProgress progress;
    const StatementBatchOutcome outcome =
        StatementBatch::run({good, bad}, StatementResources::load({}), folder(), progress);
    ASSERT_EQ(outcome.undrawable.size(), 1);
    EXPECT_EQ(outcome.undrawable.first(), StatementPdfService::fileName(bad));
    EXPECT_TRUE(StatementBatch::summary(outcome).contains(
        QStringLiteral("Some names could not be drawn in %1.").arg(StatementPdfService::fileName(bad))));
}

} // namespace
} // namespace qf
