// A full download and a full upload of 64 + 64 programs; the protocol's
// sleeps make a floor of 0.65 s each. Reported: wall time per transfer
// against that floor, and the process's CPU time (all threads, the
// library's reader among them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "full_transfer.h"

namespace {

template <bool (*Transfer)()>
void BM_FullTransfer(benchmark::State& state) {
    if (!prepareFullTransfers()) {
        state.SkipWithError("simulated bus not available");
        return;
    }
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!Transfer()) {
            state.SkipWithError("transfer did not complete");
            break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perTransfer = wall / static_cast<double>(state.iterations());
    state.counters["measured_per_floor"] = perTransfer / TRANSFER_FLOOR_SECONDS;
}

BENCHMARK_TEMPLATE(BM_FullTransfer, runFullDownload)
    ->Name("FullDownload64x2")->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);
BENCHMARK_TEMPLATE(BM_FullTransfer, runFullUpload)
    ->Name("FullUpload64x2")->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
