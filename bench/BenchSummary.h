#pragma once
// Shared by the benches that print their targets after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>

// Runs the benchmarks the command line selects through the summary reporter, then prints the
// summary's heading; false for an unknown argument.
template <class Reporter>
bool RunWithSummary(int argc, char** argv, Reporter& summary, const char* heading) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  std::printf("\n%s\n", heading);
#ifndef NDEBUG
  std::printf("  (an unoptimised build: measure in a Release build)\n");
#endif
  return true;
}
