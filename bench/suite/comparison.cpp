/*
 * Turns paired times into medians and a ratio, keeps one row per benchmark and scale, and prints
 * the rows as a table. reportComparison() and reportFailure() both fill a SummaryRow and pass it
 * to Summary::add(), which stores it in g_rows under g_mutex. print() and failedCount() read the
 * same list, so they belong after the benchmarks have run. A missed goal and a failed check stay
 * separate outcomes, and only the second counts in failedCount().
 */
#include "comparison.h"

#include <QStringList>

#include <algorithm>
#include <mutex>

namespace qf::bench {
namespace {

std::mutex g_mutex;
std::vector<SummaryRow> g_rows;

// Takes the values by copy, so sorting leaves the samples in the order they were added. An even
// count averages the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 =
// 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The decimals shrink as the time grows: 0.25 prints as "250.0 µs", 1.5 as "1.50 ms" and 250 as
// "250 ms". A missing time prints as a dash.
QString milliseconds(const std::optional<double> &ms)
{
    if (!ms)
        return QStringLiteral("—");
    if (*ms >= 100.0)
        return QStringLiteral("%1 ms").arg(*ms, 0, 'f', 0);
    if (*ms >= 1.0)
        return QStringLiteral("%1 ms").arg(*ms, 0, 'f', 2);
    return QStringLiteral("%1 µs").arg(*ms * 1000.0, 0, 'f', 1);
}

QString outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Met:
        return QStringLiteral("met");
    case Outcome::Missed:
        return QStringLiteral("MISSED");
    case Outcome::Failed:
        return QStringLiteral("FAILED");
    case Outcome::Pending:
        return QStringLiteral("pending");
    case Outcome::Info:
        break;
    }
    return QStringLiteral("—");
}

// Pads by characters, not bytes: the table holds "—", "≤", "×" and "µ".
QString padded(const QString &text, qsizetype width, bool right = false)
{
    return right ? text.rightJustified(width) : text.leftJustified(width);
}

} // namespace

void PairedSamples::add(double subjectSeconds, double floorSeconds)
{
    m_subject.push_back(subjectSeconds);
    m_floor.push_back(floorSeconds);
}

double PairedSamples::subjectMedian() const
{
    return median(m_subject);
}

double PairedSamples::floorMedian() const
{
    return median(m_floor);
}

// The ratio of the two medians, not the median of the pairs' ratios. A floor of 0 gives 0 instead
// of a division by zero.
double PairedSamples::ratio() const
{
    const double floor = floorMedian();
    return floor > 0.0 ? subjectMedian() / floor : 0.0;
}

void Summary::add(SummaryRow row)
{
    std::lock_guard lock(g_mutex);
    // A benchmark that Google Benchmark runs twice keeps its last result.
    std::erase_if(g_rows, [&](const SummaryRow &existing) {
        // All three fields make the key: the two activity log rows share number and scale and
        // differ only in the title.
        return existing.number == row.number && existing.title == row.title && existing.scale == row.scale;
    });
    g_rows.push_back(std::move(row));
}

void Summary::addPending(int number, const QString &title, const QString &goal, const QString &note)
{
    SummaryRow row;
    row.number = number;
    row.title = title;
    row.scale = QStringLiteral("—");
    row.goal = goal;
    row.outcome = Outcome::Pending;
    row.note = note;
    // Goes through add(), which takes the lock itself; g_mutex is not recursive, so it must not be
    // held here.
    add(std::move(row));
}

int Summary::failedCount()
{
    std::lock_guard lock(g_mutex);
    return int(std::count_if(g_rows.begin(), g_rows.end(),
                             [](const SummaryRow &row) { return row.outcome == Outcome::Failed; }));
}

void Summary::print(std::FILE *out)
{
    std::vector<SummaryRow> rows;
    {
        std::lock_guard lock(g_mutex);
        // Copied under the lock, so the sorting and printing below work without holding it.
        rows = g_rows;
    }
    // Stable, so rows with the same number keep the order in which they were added.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SummaryRow &a, const SummaryRow &b) { return a.number < b.number; });

    const QStringList headers = {QStringLiteral("#"),    QStringLiteral("Benchmark"), QStringLiteral("Scale"),
                                 QStringLiteral("Time"), QStringLiteral("Floor"),     QStringLiteral("Ratio"),
                                 QStringLiteral("Goal"), QStringLiteral("Result")};
    std::vector<QStringList> cells;
    for (const SummaryRow &row : rows) {
        cells.push_back({QString::number(row.number), row.title, row.scale, milliseconds(row.timeMs),
                         milliseconds(row.floorMs),
                         row.ratio ? QStringLiteral("%1×").arg(*row.ratio, 0, 'f', 2) : QStringLiteral("—"),
                         row.goal, outcomeText(row.outcome)});
    }
    std::vector<qsizetype> widths;
    for (const QString &header : headers)
        widths.push_back(header.size());
    for (const QStringList &line : cells) {
        for (qsizetype i = 0; i < line.size(); ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], line[i].size());
    }
    auto printLine = [&](const QStringList &line) {
        QStringList parts;
        // Columns 3 to 5 are Time, Floor and Ratio, set to the right so that the figures line up.
        for (qsizetype i = 0; i < line.size(); ++i)
            parts << padded(line[i], widths[size_t(i)], i >= 3 && i <= 5);
        std::fprintf(out, "| %s |\n", qPrintable(parts.join(QStringLiteral(" | "))));
    };
    std::fprintf(out,
                 "\nQuillmoor Finance benchmarks: each time beside a floor measured in the same run\n\n");
    printLine(headers);
    QStringList rule;
    for (qsizetype width : widths)
        rule << QString(width, QLatin1Char('-'));
    std::fprintf(out, "|-%s-|\n", qPrintable(rule.join(QStringLiteral("-|-"))));
    for (const QStringList &line : cells)
        printLine(line);
    std::fprintf(out, "\nNotes:\n");
    for (const SummaryRow &row : rows) {
        if (!row.note.isEmpty())
            std::fprintf(out, "  %d %s (%s): %s\n", row.number, qPrintable(row.title), qPrintable(row.scale),
                         qPrintable(row.note));
    }
    std::fflush(out);
}

QString goalText(double maxRatio)
{
    // 'g' with three digits drops trailing zeros: 1.5 gives "≤ 1.5×" and 2.0 gives "≤ 2×".
    return QStringLiteral("≤ %1×").arg(maxRatio, 0, 'g', 3);
}

void reportComparison(benchmark::State &state, const ComparisonSpec &comparison, const PairedSamples &samples)
{
    if (samples.isEmpty())
        return;
    const double ratio = samples.ratio();
    state.counters["time_ms"] = samples.subjectMedian() * 1000.0;
    state.counters["floor_ms"] = samples.floorMedian() * 1000.0;
    state.counters["ratio"] = ratio;
    state.counters["goal"] = comparison.maxRatio;

    SummaryRow row;
    row.number = comparison.number;
    row.title = comparison.title;
    row.scale = comparison.scale;
    row.timeMs = samples.subjectMedian() * 1000.0;
    row.floorMs = samples.floorMedian() * 1000.0;
    row.ratio = ratio;
    row.goal = goalText(comparison.maxRatio);
    // A ratio equal to the goal still meets it: with a goal of 1.5, 3.0 ms beside 2.0 ms is met.
    row.outcome = ratio <= comparison.maxRatio ? Outcome::Met : Outcome::Missed;
    row.note = QStringLiteral("floor: ") + comparison.floorName;
    Summary::add(std::move(row));
}

void reportFailure(benchmark::State &state, const ComparisonSpec &comparison, const QString &message)
{
    // Marks the benchmark as failed for Google Benchmark; the caller still has to leave its loop
    // by itself.
    state.SkipWithError(qPrintable(message));
    SummaryRow row;
    row.number = comparison.number;
    row.title = comparison.title;
    row.scale = comparison.scale;
    row.goal = comparison.goal.isEmpty() ? goalText(comparison.maxRatio) : comparison.goal;
    row.outcome = Outcome::Failed;
    row.note = message;
    Summary::add(std::move(row));
}

} // namespace qf::bench
