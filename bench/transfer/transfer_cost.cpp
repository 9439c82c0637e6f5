// The same full transfers without Google Benchmark, for where it is not
// built (the Windows build, run under wine). Measured by hand:
//   scripts/wine-run --prefix build/windows/wineprefix build/windows/bench/transfer/transfer_cost.exe 5
// Prints, per direction, the mean wall time, its ratio to the 0.65 s floor
// and the process's CPU time per transfer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "full_transfer.h"

namespace {

int measure(const char* name, bool (*transfer)(), int rounds) {
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        if (!transfer()) {
            std::printf("%s: transfer did not complete\n", name);
            return 1;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    const double cpu = (processCpuSeconds() - cpuStart) / rounds;
    std::printf("%s: %.1f ms per transfer, measured/floor %.3f, CPU %.1f ms per transfer\n", name, wall * 1000,
                wall / TRANSFER_FLOOR_SECONDS, cpu * 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (!prepareFullTransfers()) {
        std::printf("simulated bus not available\n");
        return 1;
    }
    return measure("download 64+64", runFullDownload, rounds) | measure("upload 64+64", runFullUpload, rounds);
}
