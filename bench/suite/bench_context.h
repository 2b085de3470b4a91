#pragma once

#include "church_data_generator.h"
#include "data/database/app_database.h"

#include <QString>

#include <cstdint>

namespace qf::bench {

// What every benchmark needs to know about this run.
class BenchContext final
{
public:
    BenchContext(QString dataDir, std::uint64_t seed, int currentYear);

    const QString &dataDir() const { return m_dataDir; }
    std::uint64_t seed() const { return m_seed; }
    // The fiscal year the pages show: the last year of every generated history.
    int currentYear() const { return m_currentYear; }

    // The generated database of this scale, written first when missing
    // (generated files are reused across runs for the same seed and year).
    QString database(const ChurchScale &scale) const;
    // A private copy of it for a benchmark that writes, so every run starts
    // from the same data; replaced on each call.
    QString workingCopy(const ChurchScale &scale, const QString &purpose) const;
    // An empty folder under the data folder, replaced on each call.
    QString freshFolder(const QString &name) const;

private:
    QString m_dataDir;
    std::uint64_t m_seed = 1;
    int m_currentYear = 0;
};

// Opens exactly `path`: never takes over a database found at the program's
// usual places.
AppDatabaseOptions benchDatabaseOptions(const QString &path);

} // namespace qf::bench
