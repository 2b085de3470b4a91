#include "base/time/clock.h"
#include "data/state/fiscal_year_controller.h"
#include "support/ledger_widget_test.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/donors/donor_profile_page.h"
#include "ui/pages/donors/donors_page.h"

#include <QLabel>
#include <QTableView>
#include <QThreadPool>

#include <chrono>
#include <future>

namespace qf::test {
namespace {

// A page opened while the database thread is still busy has nothing to
// show yet: it must say so, not claim $0.00 or "No donations found".
struct Expected {
    const char *entry;
    const char *figure; // shown once the first delivery is in
    // The first read is of the backups folder, on the thread pool, not of
    // the database: the pool's threads are held as well.
    bool readsFiles = false;
};

class FirstDeliveryFixture : public LedgerWidgetTest
{
protected:
    void SetUp() override
    {
        LedgerWidgetTest::SetUp();
        m_previousYear = FiscalYearController::instance().selectedYear();
        FiscalYearController::instance().setYear(2026);
        const RowId general = addFund(QStringLiteral("General"));
        CategoriesCompanion category;
        category.name = QStringLiteral("Tithe");
        category.active = true;
        FundCategoryStore(db()).insertCategory(category).result();
        addDonation(1234.56, QStringLiteral("General"));
        addExpense(general, 40);
    }
    void TearDown() override
    {
        releaseDatabase();
        LedgerWidgetTest::TearDown();
        FiscalYearController::instance().setYear(m_previousYear);
    }

    // Queues a job that keeps the database thread until released (or a
    // while at most, so a failing test cannot hang), holding back every
    // live query's first result.
    void holdDatabase()
    {
        m_held = db().run<int>([release = releaseSignal()](DbContext &) {
            release.wait_for(std::chrono::seconds(20));
            return 0;
        });
    }
    // Keeps every thread of the global pool busy until released: work queued
    // after this waits behind it.
    std::shared_future<void> releaseSignal()
    {
        if (!m_releaseSignal.valid())
            m_releaseSignal = m_release.get_future().share();
        return m_releaseSignal;
    }
    void holdThreadPool()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([release = releaseSignal()] { release.wait_for(std::chrono::seconds(20)); });
    }
    void releaseDatabase()
    {
        if (!m_released) {
            m_released = true;
            m_release.set_value();
            if (m_held.isValid())
                m_held.waitForFinished();
        }
    }

    // Every text a user sees on the page: labels, donor fields and the cells of tables.
    static QStringList shownTexts(const QWidget *page)
    {
        QStringList texts;
        for (const QLabel *label : page->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
        for (const DonorPicker *picker : page->findChildren<DonorPicker *>())
            if (picker->isVisible())
                texts.append(picker->shownText());
        for (const QTableView *table : page->findChildren<QTableView *>()) {
            if (!table->isVisible())
                continue;
            const QAbstractItemModel *model = table->model();
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    texts.append(model->index(row, column).data().toString());
        }
        return texts;
    }
    // Saves a PNG when QF_SCREENSHOT_DIR is set (looking at the pages by hand).
    static void shot(QWidget *widget, QString name)
    {
        const QString dir = qEnvironmentVariable("QF_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            widget->grab().save(dir + '/' + name.toLower().replace(' ', '_') + QStringLiteral(".png"));
    }
    static bool showsLoading(const QWidget *page)
    {
        for (const LoadingState *state : page->findChildren<LoadingState *>())
            if (state->isVisible())
                return true;
        return false;
    }
    // known: texts of what the page was opened with, not of a delivery.
    static void expectNothingClaimedWhileLoading(const QWidget *page, const QStringList &known = {})
    {
        EXPECT_TRUE(showsLoading(page));
        for (const QString &text : shownTexts(page)) {
            if (known.contains(text))
                continue;
            EXPECT_NE(text, QStringLiteral("$0.00")) << "shown while loading";
            EXPECT_FALSE(text.startsWith(QLatin1String("No ")))
                << text.toStdString() << " shown while loading";
        }
        for (const StatCard *card : page->findChildren<StatCard *>()) {
            if (!card->isVisible())
                continue;
            EXPECT_TRUE(card->isLoading()) << card->title().toStdString();
            EXPECT_EQ(card->accessibleName(), card->title() + QStringLiteral(": Loading…"));
        }
    }
    void expectFigureOnceReleased(const QWidget *page, const QString &figure)
    {
        releaseDatabase();
        EXPECT_TRUE(waitFor([&] { return !showsLoading(page) && shownTexts(page).contains(figure); }))
            << shownTexts(page).join(QLatin1String(" | ")).toStdString();
        for (const StatCard *card : page->findChildren<StatCard *>())
            EXPECT_FALSE(card->isLoading()) << card->title().toStdString();
    }

    FixedClockScope m_clock{QDateTime(QDate(2026, 6, 15), QTime(9, 0))};
    int m_previousYear = 0;
    std::promise<void> m_release;
    std::shared_future<void> m_releaseSignal;
    QFuture<int> m_held;
    bool m_released = false;
};

class FirstDeliveryTest : public FirstDeliveryFixture, public testing::WithParamInterface<Expected>
{
};

const Expected kPages[] = {
    {"Dashboard", "$1234.56"},     {"Donations", "$1234.56"},
    {"Statements", "$1234.56"},    {"Receipts", "$1234.56"},
    {"Reports", "$1234.56"},       {"Donors", "Ada Lovelace"},
    {"Expenses", "City Power"},    {"Funds", "General"},
    {"Bank Deposits", "$1234.56"}, {"Activity Log", "No activity logs found."},
    {"Categories", "Tithe"},       {"Users", "No se encontraron usuarios."},
    {"Import", "No imports yet"},  {"Backups", "No backups yet", true},
};

TEST_P(FirstDeliveryTest, ShowsLoadingUntilTheFirstDeliveryThenTheFigures)
{
    const QString entry = QString::fromLatin1(GetParam().entry);
    FinanceShell *shell = nullptr;
    if (GetParam().readsFiles) {
        shell = openShellAt(QStringLiteral("Activity Log"));
        holdDatabase();
        holdThreadPool();
        const auto entries = shell->allowedPages();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].label == entry)
                shell->selectEntry(i);
        ASSERT_EQ(shell->selectedLabel(), entry);
    } else {
        holdDatabase();
        shell = openShellAt(entry);
        // Let everything but the held-back deliveries happen.
        QTest::qWait(100);
    }
    QWidget *page = shell->entryPage();
    ASSERT_NE(page, nullptr);
    shot(shell, entry + QStringLiteral(" loading"));
    expectNothingClaimedWhileLoading(page);

    expectFigureOnceReleased(page, QString::fromUtf8(GetParam().figure));
    shot(shell, entry + QStringLiteral(" loaded"));
}

// The donor profile opens over the donors list and reads the donor's gifts
// anew: a donor who gave is never shown as one who did not.
TEST_F(FirstDeliveryFixture, TheDonorProfileShowsLoadingUntilItsGiftsAreRead)
{
    FinanceShell *shell = openShellAt(QStringLiteral("Donors"));
    auto *donors = qobject_cast<DonorsPage *>(shell->entryPage());
    ASSERT_NE(donors, nullptr);
    ASSERT_TRUE(waitFor([&] { return !donors->isLoading(); }));
    const QList<Donor> all = DonorStore(db()).getAllDonors().result();
    ASSERT_EQ(all.size(), 1);

    holdDatabase();
    DonorProfilePage *profile = donors->openProfile(all.first());
    ASSERT_NE(profile, nullptr);
    QTest::qWait(100);
    shot(shell, QStringLiteral("Donor profile loading"));
    // The donor's own fields are known at once; only the gifts are read.
    expectNothingClaimedWhileLoading(profile, {QStringLiteral("No envelope number")});
    EXPECT_FALSE(shownTexts(profile).contains(QStringLiteral("0 records")));

    expectFigureOnceReleased(profile, QStringLiteral("$1234.56"));
    EXPECT_TRUE(shownTexts(profile).contains(QStringLiteral("1 records")));
    shot(shell, QStringLiteral("Donor profile loaded"));
}

INSTANTIATE_TEST_SUITE_P(Pages, FirstDeliveryTest, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Expected> &info) {
                             QString name = QString::fromLatin1(info.param.entry);
                             return name.remove(' ').toStdString();
                         });

} // namespace
} // namespace qf::test
