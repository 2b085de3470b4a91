/*
 * Fills the test database with sample donors, funds and gifts, then saves pictures of the
 * donations page at two sizes, filtered and empty, and of the add, special and locked edit
 * dialogs. The steps build on each other: the filters stay set for the later page pictures, and
 * the deposit that locks a gift is made just before the last dialog opens.
 */
#include "modules/donations/add_donation_dialog.h"
#include "modules/donations/donations_page.h"
#include "modules/donations/edit_donation_dialog.h"
#include "shared/widgets/app_dropdown.h"

#include "donations_widget_fixture.h"

#include <QLineEdit>

namespace qf::test {
namespace {

// Renders the page and the dialogs to PNG files for a look by eye; runs only
// when QF_SCREENSHOT_DIR names a folder.
TEST_F(DonationsWidgetTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "QF_SCREENSHOT_DIR not set";
    addFund("General");
    addFund("Missions");
    addFund("Old Roof", false);
    addCategory("Tithes");
    addCategory("Offerings");
    const QStringList methods = {"Cash", "Check", "Card", "Online"};
    QList<RowId> donors;
    for (int i = 0; i < 40; ++i)
        donors.append(addDonor(QStringLiteral("Donor%1").arg(i), QStringLiteral("Family%1").arg(i % 7),
                               QString::number(100 + i)));
    // Spreads 300 gifts over 40 donors and over 1 January to 14 June 2025, the day before the
    // fixture's clock. Amounts run from 5.50 to at most 204.50. The category ids assume that the
    // two categories added above got 1 and 2.
    for (int i = 0; i < 300; ++i)
        addDonation(donors.at(i % 40), 5 + (i * 37) % 200 + 0.5, QDate(2025, 1, 1).addDays(i % 165),
                    i % 3 ? "General" : "Missions", methods.at(i % 4), std::optional<RowId>((i % 2) + 1));

    DonationsPage page(2025);
    for (const QSize size : {QSize(1440, 900), QSize(1180, 760)}) {
        page.resize(size);
        page.show();
        // The page loads in the background, so the picture has to wait until all 300 gifts have
        // arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page.model().view().count == 300; }, 5000));
        QTest::qWait(50);
        page.grab().save(QStringLiteral("%1/donations_%2.png").arg(dir).arg(size.width()));
    }
    // Sends the dropdown's signal as if the user had picked an entry.
    Q_EMIT page.findChild<AppDropdown *>("methodFilter")->changed(QStringLiteral("Check"));
    Q_EMIT page.findChild<AppDropdown *>("periodFilter")->changed(QStringLiteral("This Quarter"));
    QTest::qWait(50);
    page.grab().save(dir + "/donations_filtered.png");
    page.findChild<QLineEdit *>("donationSearch")->setText("nobody at all");
    QTest::qWait(50);
    page.grab().save(dir + "/donations_empty.png");

    // Shows a dialog, waits for its lists, saves the picture and deletes the dialog; it takes
    // ownership, so callers pass a new one and must not keep the pointer.
    const auto shoot = [&](DonationDialog *dialog, const QString &name) {
        dialog->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isLoading(); }, 5000));
        QTest::qWait(50);
        dialog->grab().save(dir + "/" + name + ".png");
        delete dialog;
    };
    shoot(new AddDonationDialog(false, 2025), "dialog_add");
    shoot(new AddDonationDialog(true, 2025), "dialog_special");
    // Gives one gift an inactive fund and then deposits it, so that one picture shows both the
    // inactive entry and the locked fields. Both writes must finish before the dialog reads the
    // database.
    Donation odd = donations().first();
    odd.fund = QStringLiteral("Old Roof");
    DonationStore(db()).updateDonation(odd).waitForFinished();
    QList<DonationWithDonor> joined = {{odd, Donor()}};
    DepositStore(db())
        .createBankDeposit(QStringLiteral("Checking"), QDateTime(QDate(2025, 6, 1), QTime()), {}, {}, joined)
        .waitForFinished();
    shoot(new EditDonationDialog(odd, 2025), "dialog_locked");
}

} // namespace
} // namespace qf::test
