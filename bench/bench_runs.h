// How every benchmark runs: five repetitions of at least 0.3 s each, timed by
// the wall clock in milliseconds, the repetitions' aggregates reported alone
// unless each run's figure is wanted too (bench/table.py reads both).
#pragma once

#include <benchmark/benchmark.h>

inline benchmark::internal::Benchmark *bench_runs(benchmark::internal::Benchmark *b,
                                                  bool aggregates_only = true)
{
    return b->Repetitions(5)
        ->ReportAggregatesOnly(aggregates_only)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3);
}
