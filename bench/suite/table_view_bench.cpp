// 5. The donations table, offscreen: model reset + first paint at 100k rows
//    must stay within 2× a bare QTableView over a trivial model. The floor is
//    measured now; the donations page's table joins when that page exists.

#include "bench_registry.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>

namespace qf::bench {
namespace {

constexpr int kTable = 5;
constexpr int kRows = 100'000;

class TrivialModel final : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("Row %1, column %2").arg(index.row()).arg(index.column());
    }
    void reset(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    int m_rows = 0;
};

void bareTableView(benchmark::State &state)
{
    TrivialModel model;
    QTableView view;
    view.setModel(&model);
    view.resize(1400, 800);
    view.show();
    QApplication::processEvents();

    PairedSamples samples;
    int rows = kRows;
    for (auto _ : state) {
        rows = rows == kRows ? kRows - 1 : kRows; // a real change each time
        const double seconds = timeSeconds([&] {
            model.reset(rows);
            view.repaint();
        });
        state.SetIterationTime(seconds);
        samples.add(seconds, seconds);
    }
    SummaryRow row;
    row.number = kTable;
    row.title = QStringLiteral("Donations table: reset + first paint");
    row.scale = QStringLiteral("100k rows");
    row.floorMs = samples.floorMedian() * 1000.0;
    row.goal = goalText(2.0);
    row.outcome = Outcome::Pending;
    row.note = QStringLiteral("floor measured (bare QTableView, trivial model); the donations page's table "
                              "model and view do not exist yet");
    Summary::add(std::move(row));
}

void registerTableView(const BenchContext &, const ChurchScale &scale)
{
    if (scale.name != firstScaleName())
        return;
    benchmark::RegisterBenchmark(
        benchmarkName(kTable, "bare table view reset + paint", QStringLiteral("100k")).c_str(), bareTableView)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(30);
}

} // namespace

QF_BENCH_REGISTRAR(registerTableView)

} // namespace qf::bench
