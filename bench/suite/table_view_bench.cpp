// 5. The donations table, offscreen: a fiscal year of 100k donations handed
//    to the page (its page model, the table model and the page's list card
//    with its row actions) until the table has painted, within 2× a bare
//    QTableView over a trivial model reset to 100k rows and painted.

#include "bench_registry.h"

#include "ui/kit/list_card.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/table_columns.h"
#include "ui/pages/donations/donations_page_model.h"
#include "ui/pages/donations/donations_table_model.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>

namespace qf::bench {
namespace {

constexpr int kTable = 5;
// The larger of the two row counts the benchmark alternates between; the other is one less.
constexpr int kRows = 100'000;

// The cheapest model that still fills a table: it stores only a row count and makes each text when
// the view asks for it.
class TrivialModel final : public QAbstractTableModel
{
public:
    // A valid parent is a cell, and cells of a table have no children, hence 0; otherwise the
    // model would describe a tree.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Fonts, colours, alignment and size hints get an empty value, so the view falls back to
        // its defaults.
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("Row %1, column %2").arg(index.row()).arg(index.column());
    }
    void reset(int rows)
    {
        // The count has to change between the two calls: they tell the view to drop what it knew
        // about the old rows.
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    int m_rows = 0;
};

// A year of gifts as the page receives them: a few thousand households
// giving most Sundays, newest first.
QList<DonationWithDonor> yearOfDonations(int year, int count)
{
    static const QStringList firstNames = {
        QStringLiteral("Mary"), QStringLiteral("James"),  QStringLiteral("Grace"),  QStringLiteral("Samuel"),
        QStringLiteral("Ruth"), QStringLiteral("Daniel"), QStringLiteral("Esther"), QStringLiteral("Thomas")};
    static const QStringList lastNames = {QStringLiteral("Johnson"), QStringLiteral("Okafor"),
                                          QStringLiteral("Martin"),  QStringLiteral("Nguyen"),
                                          QStringLiteral("Garcia"),  QStringLiteral("Whitfield")};
    static const QStringList funds = {QStringLiteral("General"), QStringLiteral("Building Fund"),
                                      QStringLiteral("Missions Fund")};
    static const QStringList methods = {QStringLiteral("Cash"), QStringLiteral("Check"),
                                        QStringLiteral("Card"), QStringLiteral("Online")};
    constexpr int kDonors = 3000;
    QList<SharedRow<Donor>> donors;
    for (int i = 0; i < kDonors; ++i) {
        Donor donor;
        donor.id = i + 1;
        donor.firstName = firstNames.at(i % firstNames.size());
        // First names repeat every 8 donors, last names every 48, and the suffix grows with each
        // 48, so no two donors share a full name. Donor index 50 becomes "Grace Johnson1": 50 % 8
        // = 2, 50 / 8 % 6 = 0, 50 / 48 = 1.
        donor.lastName = lastNames.at((i / 8) % lastNames.size()) + QString::number(i / 48);
        donor.familyName = donor.lastName;
        donor.envelopeNumber = QString::number(1000 + i);
        donor.email = QStringLiteral("giver%1@example.org").arg(i);
        donors.append(donor);
    }
    const qint64 end = QDateTime(QDate(year, 12, 31), QTime(10, 30)).toSecsSinceEpoch();
    QList<DonationWithDonor> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        DonationWithDonor row;
        // 7919 has no factor in common with 3000, so 3000 consecutive rows reach each donor once
        // in a scattered order: row 1 goes to index 1919, which is id 1920. For 100,000 rows the
        // largest product is 791,892,081 and fits an int.
        row.donor = donors.at((i * 7919) % kDonors);
        // Ids fall as the rows get older, so the newest donation has the highest id.
        row.donation.id = count - i;
        row.donation.donorId = row.donor->id;
        row.donation.amount = 5.0 + (i % 400);
        row.donation.fund = funds.at(i % funds.size());
        row.donation.method = methods.at((i / 3) % methods.size());
        // Rows 0, 4, 8 and so on have no category. The others use ids 1 to 3, the same ids the
        // benchmark gives to its categories.
        row.donation.categoryId = i % 4 ? std::optional<RowId>(1 + i % 3) : std::nullopt;
        // One donation every five minutes backwards from 31 December. 100,000 rows span about 347
        // days, so the oldest still falls in January; a much larger count would run into the
        // previous year.
        row.donation.donationDate = QDateTime::fromSecsSinceEpoch(end - qint64(i) * 300);
        if (i % 10 == 0)
            row.donation.referenceNumber = QString::number(5000 + i);
        rows.append(row);
    }
    return rows;
}

// Builds and shows both tables before the loop, so each iteration measures only new rows and their
// painting, not the creation of widgets.
void donationsTable(benchmark::State &state)
{
    const ComparisonSpec comparison{
        kTable, QStringLiteral("Donations table: reset + first paint"), QStringLiteral("100k rows"), 2.0,
        QStringLiteral("bare QTableView over a trivial model, reset and painted")};
    const int year = QDate::currentDate().year();
    const QList<DonationWithDonor> full = yearOfDonations(year, kRows);
    // Drops the newest donation. Both lists are prepared here so that making them stays outside
    // the timing.
    const QList<DonationWithDonor> lessOne = full.mid(1);
    QList<Category> categories;
    for (int i = 1; i <= 3; ++i)
        categories.append(Category{i, QStringLiteral("Category %1").arg(i), {}, true, {}});

    // The page's list: the card, its table with the row actions and the
    // column sizing, over the page model's current rows.
    DonationsPageModel pageModel(year, QDate(year, 12, 31));
    pageModel.setCategories(categories);
    ListCard list({QStringLiteral("donation"), QStringLiteral("Donation History"),
                   QStringLiteral("volunteer_activism"), QStringLiteral("No donations found"), QString()});
    DonationsTableModel tableModel;
    QTableView *view = list.table();
    view->setModel(&tableModel);
    RowActionsDelegate delegate(
        {{0, QStringLiteral("edit"), QStringLiteral("Edit donation"), Qt::blue, Qt::Key_F2},
         {1, QStringLiteral("delete"), QStringLiteral("Delete donation"), Qt::red, Qt::Key_Delete}},
        DonationsTableModel::ActionsColumn, 0);
    delegate.attach(view);
    sizeColumnsByWeight(view, DonationsTableModel::tableColumns());
    list.resize(1400, 800);
    list.show();

    TrivialModel trivial;
    QTableView bare;
    bare.setModel(&trivial);
    bare.resize(1400, 800);
    bare.show();
    // Handles the events queued by showing the two windows, so they don't fall into the first
    // measurement.
    QApplication::processEvents();

    PairedSamples samples;
    int rows = kRows;
    int iteration = 0;
    for (auto _ : state) {
        rows = rows == kRows ? kRows - 1 : kRows; // a real change each time
        const auto runFloor = [&] {
            return timeSeconds([&] {
                trivial.reset(rows);
                // repaint() paints before it returns, whereas update() would only schedule the
                // painting and leave it outside the timer.
                bare.repaint();
            });
        };
        // Alternates which side runs first, beginning with the subject.
        const bool floorFirst = iteration++ % 2;
        double floorSeconds = floorFirst ? runFloor() : 0.0;
        // Follows the path of new data on the page: the page model takes the donations, the table
        // model takes its rows, the card switches between list and empty message, and the table
        // paints.
        const double subject = timeSeconds([&] {
            pageModel.setDonations(rows == kRows ? full : lessOne);
            tableModel.setRows(pageModel.view().rows);
            list.showRows(pageModel.view().empty);
            view->repaint();
        });
        if (!floorFirst)
            floorSeconds = runFloor();
        // Confirms that the page model kept all the rows it was given. A page that filtered some
        // out would paint less and look faster than it is.
        if (pageModel.view().count != rows) {
            reportFailure(
                state, comparison,
                QStringLiteral("the page counted %1 donations of %2").arg(pageModel.view().count).arg(rows));
            return;
        }
        state.SetIterationTime(subject);
        samples.add(subject, floorSeconds);
    }
    reportComparison(state, comparison, samples);
}

void registerTableView(const BenchContext &, const ChurchScale &scale)
{
    // The row count is fixed and doesn't depend on the church's scale, so the benchmark is
    // registered for the first scale only.
    if (scale.name != firstScaleName())
        return;
    benchmark::RegisterBenchmark(
        benchmarkName(kTable, "donations table reset + paint", QStringLiteral("100k")).c_str(),
        donationsTable)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(30);
}

} // namespace

QF_BENCH_REGISTRAR(registerTableView)

} // namespace qf::bench
