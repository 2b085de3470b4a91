/*
 * Collects the registrars that the benchmark files add before main() and calls them in sorted
 * order for a given scale.
 */
#include "bench_registry.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qf::bench {
namespace {

// Built on first use, since the entries are added during static initialisation, whose order across
// files is not fixed.
std::vector<std::pair<std::string, Registrar>> &registrars()
{
    static std::vector<std::pair<std::string, Registrar>> entries;
    return entries;
}

} // namespace

RegistrarEntry::RegistrarEntry(const char *name, Registrar registrar)
{
    registrars().emplace_back(name, registrar);
}

void runRegistrars(const BenchContext &context, const ChurchScale &scale)
{
    auto entries = registrars();
    std::sort(entries.begin(), entries.end());
    for (const auto &[name, registrar] : entries)
        registrar(context, scale);
}

std::string benchmarkName(int number, const char *title, const QString &scale)
{
    return std::to_string(number) + " " + title + "/" + scale.toStdString();
}

} // namespace qf::bench
