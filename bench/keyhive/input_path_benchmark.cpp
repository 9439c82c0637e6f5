/*
 * Benchmarks the library's input and output paths against a simulated device. openDevice plugs a
 * fresh device and opens the session. Each benchmark then times its loop while counting heap
 * allocations, and reports allocations per report or per write.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "allocation_counter.h"
#include "keyhive.h"
#include "bus/sim_bus.h"

namespace {

using keyhive::sim::SimDevice;

// 256 reports of 7 data bytes make 1792 bytes, less than the 4096-byte data ring, so a batch loses
// nothing.
constexpr uint32_t BATCH_REPORTS = 256;  // 1792 data bytes: fits the data ring
constexpr uint32_t DATA_PER_REPORT = 7;

std::shared_ptr<SimDevice> openDevice(uint32_t queueCapacity) {
    if (!keyhive::sim::useSimulatedBus()) {
        std::fprintf(stderr, "simulated bus not available\n");
        std::abort();
    }
    usbClose();
    keyhive::sim::simBus().unplugAll();
    keyhive::sim::SimDeviceSpec spec;
    spec.productId = 0x1000;
    spec.product = u"Bench";
    auto device = keyhive::sim::simBus().plug(spec);
    device->setInputQueueCapacity(queueCapacity);
    if (usbOpen() != 1) std::abort();
    return device;
}

// Reports of 7 data bytes go from the device through readerThread into the
// data ring and out through usbReadKeys/usbReadData.
void BM_InputReports(benchmark::State& state) {
    // The input queue holds two batches, so all 256 sends of a batch fit before any is read.
    auto device = openDevice(2 * BATCH_REPORTS);
    const uint8_t report[9] = {0, DATA_PER_REPORT, 1, 2, 3, 4, 5, 6, 7};
    uint8_t buffer[4096];
    uint64_t reports = 0;
    startCountingAllocations();
    for (auto _ : state) {
        for (uint32_t i = 0; i < BATCH_REPORTS; ++i) device->sendInput(report, sizeof report);
        uint32_t received = 0;
        // Reads go on until all 256 x 7 = 1792 bytes have come. Each read waits up to 1000 ms and
        // may deliver only part of them.
        while (received < BATCH_REPORTS * DATA_PER_REPORT) {
            uint32_t length = sizeof buffer;
            if (usbReadKeys(buffer, &length, 1000) != 1) {
                state.SkipWithError("read failed");
                break;
            }
            received += length;
        }
        reports += BATCH_REPORTS;
    }
    const uint64_t allocations = stopCountingAllocations();
    state.SetItemsProcessed(static_cast<int64_t>(reports));
    state.counters["reports_per_s"] = benchmark::Counter(static_cast<double>(reports), benchmark::Counter::kIsRate);
    // Allocations over the whole run, on every thread (the library's reader among them), divided
    // by the reports sent.
    state.counters["allocs_per_report"] = static_cast<double>(allocations) / static_cast<double>(reports);
    usbClose();
}
BENCHMARK(BM_InputReports)->UseRealTime();

// One 64-byte message per iteration through the output report.
void BM_WriteMessages(benchmark::State& state) {
    auto device = openDevice(32);
    constexpr size_t RECORD = 4096;
    // Room for RECORD reports is reserved before counting starts, and the record is cleared every
    // RECORD writes.
    device->reserveOutputReports(RECORD);
    const uint8_t message[64] = {0x85, 1, 2, 3};
    uint64_t writes = 0;
    uint64_t allocations = 0;
    startCountingAllocations();
    for (auto _ : state) {
        if (usbWriteMsg(message, sizeof message) != 1) {
            state.SkipWithError("write failed");
            break;
        }
        // Every 4096 writes the clear runs with timing paused and counting off, so it adds to
        // neither figure.
        if (++writes % RECORD == 0) {
            // The device's record keeps its memory across clears.
            state.PauseTiming();
            allocations += stopCountingAllocations();
            device->clearOutputReports();
            startCountingAllocations();
            state.ResumeTiming();
        }
    }
    allocations += stopCountingAllocations();
    state.SetItemsProcessed(static_cast<int64_t>(writes));
    state.counters["allocs_per_write"] = static_cast<double>(allocations) / static_cast<double>(writes);
    usbClose();
}
BENCHMARK(BM_WriteMessages);

}  // namespace

BENCHMARK_MAIN();
