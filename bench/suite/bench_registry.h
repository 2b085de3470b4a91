#pragma once

// How a benchmark joins the suite: one registrar per file, called once per
// scale of the run (S, then L unless --quick). A new benchmark is a function
// that registers itself with Google Benchmark and one line at the end of its
// file:
//
//     QF_BENCH_REGISTRAR(registerMyBenchmark)
//
// Benchmarks that do not depend on the scale register only when
// scale.name == firstScaleName(); pages that do not exist yet add a pending
// row with Summary::addPending so the table shows what is still unmeasured.

#include "bench_context.h"
#include "comparison.h"

namespace qf::bench {

using Registrar = void (*)(const BenchContext &context, const ChurchScale &scale);

struct RegistrarEntry {
    RegistrarEntry(const char *name, Registrar registrar);
};

// In file-name order, so the run order does not depend on the linker.
void runRegistrars(const BenchContext &context, const ChurchScale &scale);

// The scale that scale-independent benchmarks register with.
inline QString firstScaleName()
{
    return QStringLiteral("S");
}

// "<number> <title>/<scale>", the name Google Benchmark prints.
std::string benchmarkName(int number, const char *title, const QString &scale);

} // namespace qf::bench

#define QF_BENCH_REGISTRAR(function)                                                                         \
    namespace {                                                                                              \
    const ::qf::bench::RegistrarEntry qfBenchRegistrar_##function(__FILE__, &function);                      \
    }
