#pragma once

// Writes a synthetic church history into a database file with the program's
// own schema: the schema comes from opening an AppDatabase on the file, the
// rows are then written in one transaction with prepared statements.

#include <QString>

#include <cstdint>
#include <optional>

namespace qf::bench {

struct ChurchScale {
    QString name; // "S", "L"
    int donors = 0;
    int donations = 0;
    int expenses = 0;
    int years = 0;

    // A mid-size church: 2,000 donors, 20,000 donations, 2,000 expenses over 2 years.
    static ChurchScale small();
    // A very large church's history: 20,000 donors, 1,000,000 donations,
    // 50,000 expenses over 10 years.
    static ChurchScale large();
    static std::optional<ChurchScale> byName(const QString &name);

    // The same donors and yearly volume over another number of years, so a
    // one-year history and a ten-year history have equal years.
    ChurchScale withYears(int otherYears) const;
    // "S", "L", or "L-1y" when the years differ from the preset.
    QString label() const;
};

struct GeneratorOptions {
    ChurchScale scale;
    std::uint64_t seed = 1;
    // The last calendar year of the history (the current fiscal year).
    int endYear = 0;
    // Donations of the final days stay undeposited, as in a live church.
    int undepositedDays = 28;
};

struct GeneratedSummary {
    std::int64_t donors = 0; // the special donor included
    std::int64_t donations = 0;
    std::int64_t specialDonations = 0;
    std::int64_t expenses = 0;
    std::int64_t deposits = 0;
    std::int64_t undepositedDonations = 0;
    double seconds = 0.0;
    // Over every generated value: equal inputs give equal checksums.
    std::uint64_t checksum = 0;
};

// Writes `path` (replacing it) atomically: the rows go into "<path>.partial",
// which becomes `path` only when complete. Throws std::runtime_error on failure.
GeneratedSummary generateChurchDatabase(const QString &path, const GeneratorOptions &options);

// "church_<label>_seed<seed>_<endYear>.sqlite"
QString churchDatabaseFileName(const GeneratorOptions &options);

} // namespace qf::bench
