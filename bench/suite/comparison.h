#pragma once

// Every benchmark times the program beside a floor measured in the same run
// (the machines are shared and noisy: absolute times mean little, ratios
// hold). A benchmark collects paired samples, then reports one row of the
// summary table printed at the end: time, floor, ratio, goal, result.

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace qf::bench {

// Wall-clock seconds of one call.
template <typename Fn> double timeSeconds(Fn &&fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class PairedSamples final
{
public:
    void add(double subjectSeconds, double floorSeconds);
    bool isEmpty() const { return m_subject.empty(); }
    // Medians: one slow outlier on a shared machine does not move them.
    double subjectMedian() const;
    double floorMedian() const;
    double ratio() const;

private:
    std::vector<double> m_subject;
    std::vector<double> m_floor;
};

enum class Outcome { Met, Missed, Failed, Pending, Info };

struct SummaryRow {
    int number = 0; // the benchmark's number in the suite (table order)
    QString title;  // what is measured
    QString scale;  // "S", "L", "100k rows", …
    std::optional<double> timeMs;
    std::optional<double> floorMs;
    std::optional<double> ratio;
    QString goal; // "≤ 1.5×"
    Outcome outcome = Outcome::Info;
    QString note; // the floor, a failed check, or why a row is pending
};

class Summary final
{
public:
    static void add(SummaryRow row);
    // A goal whose page or service does not exist yet.
    static void addPending(int number, const QString &title, const QString &goal, const QString &note);
    static void print(std::FILE *out);
    // Rows whose correctness check failed (a missed goal is not a failure).
    static int failedCount();
};

struct ComparisonSpec {
    ComparisonSpec(int number, QString title, QString scale, double maxRatio, QString floorName,
                   QString goal = {})
        : number(number)
        , title(std::move(title))
        , scale(std::move(scale))
        , maxRatio(maxRatio)
        , floorName(std::move(floorName))
        , goal(std::move(goal))
    {}

    int number = 0;
    QString title;
    QString scale;
    double maxRatio = 0.0;
    QString floorName; // printed under the table
    QString goal;      // replaces "≤ maxRatio×" when the goal is not a ratio
};

// Publishes floor_ms, ratio and goal as counters of the benchmark's line and
// adds the row to the summary. The goal is met when ratio ≤ maxRatio.
void reportComparison(benchmark::State &state, const ComparisonSpec &comparison,
                      const PairedSamples &samples);

// Ends a benchmark whose correctness check failed: the run is marked with
// the error and the summary row says what went wrong.
void reportFailure(benchmark::State &state, const ComparisonSpec &comparison, const QString &message);

QString goalText(double maxRatio);

} // namespace qf::bench
