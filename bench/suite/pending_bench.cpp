// Goals whose page or service does not exist yet. Each shows in the table as
// "pending" until its benchmark lands; the issue that builds the page adds
// the benchmark (a *_bench.cpp with its registrar) and removes the line here.

#include "bench_registry.h"

namespace qf::bench {
namespace {

void registerPending(const BenchContext &, const ChurchScale &scale)
{
    if (scale.name != firstScaleName())
        return;
    Summary::addPending(8, QStringLiteral("Backup of the L database"), goalText(1.5),
                        QStringLiteral("needs the backups page; floor: SQLite's online backup API directly"));
}

} // namespace

QF_BENCH_REGISTRAR(registerPending)

} // namespace qf::bench
