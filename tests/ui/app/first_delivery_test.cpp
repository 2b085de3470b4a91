#include "base/time/clock.h"
#include "data/state/fiscal_year_controller.h"
#include "support/ledger_widget_test.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/loading_state.h"
#include "ui/kit/stat_card.h"

#include <QLabel>
#include <QTableView>

#include <chrono>
#include <future>

namespace qf::test {
namespace {

// A page opened while the database thread is still busy has nothing to
// show yet: it must say so, not claim $0.00 or "No donations found".
struct Expected {
    const char *entry;
    const char *figure; // shown once the first delivery is in
};

class FirstDeliveryTest : public LedgerWidgetTest, public testing::WithParamInterface<Expected>
{
protected:
    void SetUp() override
    {
        LedgerWidgetTest::SetUp();
        m_previousYear = FiscalYearController::instance().selectedYear();
        FiscalYearController::instance().setYear(2026);
        const RowId general = addFund(QStringLiteral("General"));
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
        m_held = db().run<int>([release = m_release.get_future().share()](DbContext &) {
            release.wait_for(std::chrono::seconds(20));
            return 0;
        });
    }
    void releaseDatabase()
    {
        if (m_held.isValid() && !m_released) {
            m_released = true;
            m_release.set_value();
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

    FixedClockScope m_clock{QDateTime(QDate(2026, 6, 15), QTime(9, 0))};
    int m_previousYear = 0;
    std::promise<void> m_release;
    QFuture<int> m_held;
    bool m_released = false;
};

const Expected kPages[] = {
    {"Dashboard", "$1234.56"},     {"Donations", "$1234.56"},
    {"Statements", "$1234.56"},    {"Receipts", "$1234.56"},
    {"Reports", "$1234.56"},       {"Donors", "Ada Lovelace"},
    {"Expenses", "City Power"},    {"Funds", "General"},
    {"Bank Deposits", "$1234.56"}, {"Activity Log", "No activity logs found."},
};

TEST_P(FirstDeliveryTest, ShowsLoadingUntilTheFirstDeliveryThenTheFigures)
{
    const QString entry = QString::fromLatin1(GetParam().entry);
    holdDatabase();
    FinanceShell *shell = openShellAt(entry);
    QWidget *page = shell->entryPage();
    ASSERT_NE(page, nullptr);
    // Let everything but the held-back deliveries happen.
    QTest::qWait(100);
    shot(shell, entry + QStringLiteral(" loading"));

    EXPECT_TRUE(showsLoading(page));
    for (const QString &text : shownTexts(page)) {
        EXPECT_NE(text, QStringLiteral("$0.00")) << "shown while loading";
        EXPECT_FALSE(text.startsWith(QLatin1String("No "))) << text.toStdString() << " shown while loading";
    }
    for (const StatCard *card : page->findChildren<StatCard *>()) {
        if (!card->isVisible())
            continue;
        EXPECT_TRUE(card->isLoading()) << card->title().toStdString();
        EXPECT_EQ(card->accessibleName(), card->title() + QStringLiteral(": Loading…"));
    }

    releaseDatabase();
    const QString figure = QString::fromUtf8(GetParam().figure);
    EXPECT_TRUE(waitFor([&] { return !showsLoading(page) && shownTexts(page).contains(figure); }))
        << shownTexts(page).join(QLatin1String(" | ")).toStdString();
    for (const StatCard *card : page->findChildren<StatCard *>())
        EXPECT_FALSE(card->isLoading()) << card->title().toStdString();
    shot(shell, entry + QStringLiteral(" loaded"));
}

INSTANTIATE_TEST_SUITE_P(Pages, FirstDeliveryTest, testing::ValuesIn(kPages),
                         [](const testing::TestParamInfo<Expected> &info) {
                             QString name = QString::fromLatin1(info.param.entry);
                             return name.remove(' ').toStdString();
                         });

} // namespace
} // namespace qf::test
