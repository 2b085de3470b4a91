// Goals whose page or service does not exist yet. Each shows in the table as
// "pending" until its benchmark lands; the issue that builds the page adds
// the benchmark (a *_bench.cpp with its registrar) and removes the line here.

#include "bench_registry.h"

namespace qf::bench {
namespace {

void registerPending(const BenchContext &, const ChurchScale &)
{
    // Every goal has its benchmark at the moment.
}

} // namespace

QF_BENCH_REGISTRAR(registerPending)

} // namespace qf::bench
