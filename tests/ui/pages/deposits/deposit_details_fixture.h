/*
 * Gives the deposit dialog tests a database filled through the real stores, and an opener that
 * records paths instead of starting a program. Rows come first: the gift and expense helpers
 * insert them and return what the deposit helper hands on to the store, and the id that comes back
 * opens the dialog. The recorder and the fixture share their state through shared pointers, so a
 * test can read the paths and change the answer while the dialog is open. Text checks rest on
 * fixed dates and a fixed clock.
 */
#pragma once

#include "base/platform/platform_services.h"
#include "base/time/clock.h"
#include "data/stores/deposit_details_store.h"
#include "data/stores/deposit_store.h"
#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "data/stores/expense_store.h"
#include "data/stores/fund_category_store.h"
#include "support/widget_test.h"
#include "ui/pages/deposits/deposit_details_dialog.h"

#include <QFile>

#include <memory>

namespace qf::test {

// Paths the desktop was asked to open; it opens them while `opens` is set.
class RecordingShare final : public ShareService
{
public:
    // Takes shared pointers because the recorder is given away on registration, while the test
    // keeps its own handles to the same list and flag.
    RecordingShare(std::shared_ptr<QStringList> opened, std::shared_ptr<bool> opens)
        : m_opened(std::move(opened))
        , m_opens(std::move(opens))
    {}
    // Refuses and records nothing, so only opened paths reach the list.
    bool shareFile(const QString &, const QString &, const QString &) override { return false; }
    bool openPath(const QString &path) override
    {
        // Recorded before the answer is given, so a refused open is in the list too.
        m_opened->append(path);
        return *m_opens;
    }

private:
    std::shared_ptr<QStringList> m_opened;
    std::shared_ptr<bool> m_opens;
};

// The shared widget fixture with a stored deposit made the way the deposits
// page makes it, a recording opener and the activity log at hand.
class DepositDetailsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The registry takes ownership of the recorder. The two pointers are copied into it, so
        // the fixture's members stay usable.
        PlatformServices::instance().registerShare(std::make_unique<RecordingShare>(m_opened, m_opens));
    }

    void TearDown() override
    {
        WidgetTest::TearDown();
        // The registry outlives the test, so the recorder is taken out again and does not answer
        // for the next one.
        PlatformServices::instance().registerShare(nullptr);
    }

    // Inserts a new donor on each call, even for a repeated name, then a donation linked to it.
    // The returned row carries only the donation's id and amount; donor, fund and method are in
    // the database but not in the row.
    DonationWithDonor gift(const QString &first, const QString &last, double amount, const QString &method,
                           const QString &fund = QStringLiteral("General"))
    {
        DonorsCompanion donor;
        donor.firstName = first;
        donor.lastName = last;
        const RowId donorId = DonorStore(db()).insertDonor(donor).result();
        DonationsCompanion form;
        form.donorId = donorId;
        form.amount = amount;
        form.fund = fund;
        form.method = method;
        form.donationDate = QDateTime(QDate(2025, 6, 1), QTime(10, 0));
        const RowId id = DonationStore(db()).insertDonation(form).result();
        DonationWithDonor row;
        row.donation.id = id;
        row.donation.amount = amount;
        return row;
    }

    // Creates a fund of its own for each expense. As with gifts, the returned row holds only the
    // id and the amount.
    ExpenseWithFund cashExpense(const QString &payee, double amount)
    {
        FundsCompanion fund;
        // The counter keeps fund names distinct within a test: the first call makes "Outreach 1",
        // the second "Outreach 2".
        fund.name = QStringLiteral("Outreach %1").arg(++m_funds);
        const RowId fundId = FundCategoryStore(db()).insertFund(fund).result();
        ExpensesCompanion form;
        form.fundId = fundId;
        form.payee = payee;
        form.category = QStringLiteral("Supplies");
        form.amount = amount;
        form.paymentMethod = QStringLiteral("Cash");
        form.expenseDate = QDateTime(QDate(2025, 6, 2), QTime(10, 0));
        const RowId id = ExpenseStore(db()).insertExpense(form).result();
        ExpenseWithFund row;
        row.expense.id = id;
        row.expense.amount = amount;
        return row;
    }

    // The store takes expenses before gifts, the reverse of the order here. The deposit is dated 8
    // June, after the gifts of 1 June and the expenses of 2 June.
    RowId makeDeposit(const QList<DonationWithDonor> &gifts, const QList<ExpenseWithFund> &expenses = {},
                      const QString &description = QStringLiteral("Sunday service"))
    {
        return DepositStore(db())
            .createBankDeposit(QStringLiteral("Main Checking"), QDateTime(QDate(2025, 6, 8), QTime(12, 0)),
                               description, expenses, gifts)
            .result();
    }

    // The dialog over the deposit, shown and loaded.
    DepositDetailsDialog *openDialog(RowId depositId)
    {
        auto *dialog = new DepositDetailsDialog(depositId);
        dialog->show();
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // reported with the dialog's message and the dialog is returned anyway.
        EXPECT_TRUE(waitFor([dialog] { return dialog->isLoaded(); })) << dialog->message().toStdString();
        return dialog;
    }

    // Reports a timeout as false instead of failing the test, so the caller has to check the
    // result.
    static bool waitIdle(DepositDetailsDialog *dialog)
    {
        return waitFor([dialog] { return !dialog->isBusy(); }, 60000);
    }

    // Joins each row as module|action|details, in id order, so a test can compare the whole log
    // with a plain list of strings.
    QStringList logEntries()
    {
        QStringList entries;
        const auto rows =
            db().customSelect(QStringLiteral("SELECT module, action, details FROM activity_logs ORDER BY id"))
                .result();
        for (const QVariantList &row : rows)
            entries.append(row.value(0).toString() + '|' + row.value(1).toString() + '|' +
                           row.value(2).toString());
        return entries;
    }

    // A file that cannot be opened gives an empty array, the same result as an empty file.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString depositsDir() const
    {
        return dirs().documentsDir() + QStringLiteral("/Quillmoor Finance/Deposits");
    }

    QString exportsDir() const
    {
        return dirs().documentsDir() + QStringLiteral("/Quillmoor Finance/QuickBooks Exports");
    }

    // Makes each later insert into the log abort with this message, to test an action whose
    // logging fails. Reading still works, so entries written before the call can be listed. The
    // wait ensures the trigger exists before the test goes on.
    void refuseLogEntries()
    {
        db().customStatement(QStringLiteral("CREATE TRIGGER refuse_log BEFORE INSERT ON activity_logs "
                                            "BEGIN SELECT RAISE(ABORT, 'The log is full.'); END"))
            .waitForFinished();
    }

    // One week after the deposit's date, so a text showing today's date can be told from one
    // showing the deposit's.
    FixedClockScope m_clock{QDateTime(QDate(2025, 6, 15), QTime(9, 30))};
    // Created with the fixture object, so both pointers are already set when SetUp copies them
    // into the recorder.
    std::shared_ptr<QStringList> m_opened = std::make_shared<QStringList>();
    // Opening succeeds unless a test sets the value to false. The recorder reads it at each call,
    // so a change after registration takes effect.
    std::shared_ptr<bool> m_opens = std::make_shared<bool>(true);
    int m_funds = 0;
};

} // namespace qf::test
