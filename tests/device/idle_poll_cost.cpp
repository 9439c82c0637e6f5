// Measures what the main window's poll costs while no timer is attached:
// every 100 ms the link is closed and an open of the timer is tried, as
// onPollTimer does. Runs the poll for the given number of seconds at its
// real pace and prints the process's CPU time per minute idle. Not a test:
// run it by hand (see tests/device/CMakeLists.txt).
//
//   idle_poll_cost [seconds]        the bus KEYHIVE_SIMULATE selects, or the
//                                   platform's own without it
//   idle_poll_cost [seconds] --sim  natively: the simulated bus, no device
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "device/device_constants.h"
#include "device/device_link.h"

#if defined(_WIN32)
#include <windows.h>
double processCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}
#else
#include <ctime>
#include "bus/sim_bus.h"
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
#endif

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
#if !defined(_WIN32)
    if (argc > 2 && std::strcmp(argv[2], "--sim") == 0) keyhive::sim::useSimulatedBus();
#endif
    const auto period = std::chrono::milliseconds(DEVICE_POLL_INTERVAL_MS);
    const int polls = seconds * 1000 / static_cast<int>(DEVICE_POLL_INTERVAL_MS);
    reopenDeviceLink();  // the first call loads and starts what the library needs
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    auto next = wallBefore;
    int opened = 0;
    for (int i = 0; i < polls; ++i) {
        next += period;
        std::this_thread::sleep_until(next);
        if (!deviceLinkOpen() && reopenDeviceLink()) ++opened;
    }
    const double cpu = processCpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    std::printf("polls %d over %.1f s, link opened %d times\n", polls, wall, opened);
    std::printf("cpu %.3f s: %.3f s per minute idle, %.3f %% of one core\n", cpu, cpu * 60 / wall, cpu / wall * 100);
    closeDeviceLink();
    return 0;
}
