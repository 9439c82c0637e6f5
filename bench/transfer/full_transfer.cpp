/*
 * Runs full transfers against a simulated Ticora. prepareFullTransfers plugs it, loads each table
 * with the encoded programs of fullConfiguration and opens the link; both runs use that session,
 * so it must come first. The runs go through a windowless host, and processCpuSeconds reads the
 * process's CPU time.
 */
#include "full_transfer.h"

#include <ctime>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "device/download.h"
#include "device/program_block.h"
#include "device/transfer_sleep.h"
#include "device/upload.h"
#include "keyhive.h"
#include "model/table_operations.h"
#include "bus/sim_bus.h"
#include "devices/ticora_device.h"

namespace {

// No window: the transfer's own pacing and nothing else.
class BareHost final : public TransferHost {
public:
    void openProgress(TransferDirection, int, const std::string&) override {}
    void setProgressRange(int) override {}
    void setProgressPosition(int) override {}
    void stepProgress(int) override {}
    void setProgressText(const std::string&) override {}
    void closeProgress() override {}
    void pumpMessages() override {}
    bool cancelled() const override { return false; }
    // The only real effect of this host: the protocol's sleeps still wait, so they set the floor
    // of each transfer's time.
    void sleep(unsigned milliseconds) override { sleepMilliseconds(milliseconds); }
};

TimerConfiguration fullConfiguration() {
    TimerConfiguration config;
    // Slot i of every table gets the name i + 1 and times i + 1 to i + 5, so slot 0 has times 1,
    // 2, 3, 4, 5.
    for (int t = 0; t < TABLE_KINDS; ++t) {
        for (int i = 0; i < TABLE_SLOTS; ++i) {
            TimeProgram& p = config.tables[static_cast<size_t>(t)][static_cast<size_t>(i)];
            storeName(p, std::to_string(i + 1));
            p.startTime = static_cast<int16_t>(i + 1);
            p.sumUpTime = static_cast<int16_t>(i + 2);
            p.stopTime = static_cast<int16_t>(i + 3);
            p.blinkTime = static_cast<int16_t>(i + 4);
            p.haltTime = static_cast<int16_t>(i + 5);
        }
    }
    return config;
}

}  // namespace

bool prepareFullTransfers() {
    if (!keyhive::sim::useSimulatedBus()) return false;
    usbClose();
    keyhive::sim::simBus().unplugAll();
    keyhive::sim::SimTicora ticora = keyhive::sim::plugSimTicora(keyhive::sim::simBus());
    const TimerConfiguration config = fullConfiguration();
    for (int t = 0; t < TABLE_KINDS; ++t) {
        std::vector<keyhive::sim::TicoraBlock> blocks;
        for (const TimeProgram& p : config.tables[static_cast<size_t>(t)]) blocks.push_back(encodeProgramBlock(p));
        ticora.responder->setTable(t, blocks);
    }
    return usbOpenByID(keyhive::sim::TICORA_SIM_PRODUCT_ID) == 1;
}

bool runFullDownload() {
    TimerConfiguration config = fullConfiguration();
    BareHost host;
    return downloadConfiguration(config, host) == TransferState::Complete;
}

bool runFullUpload() {
    TimerConfiguration config;
    BareHost host;
    // Success also needs TABLE_SLOTS programs counted in both table kinds, every slot filled.
    return uploadConfiguration(config, host) == TransferState::Complete &&
           countPrograms(config, TableKind::CountUp) == TABLE_SLOTS &&
           countPrograms(config, TableKind::CountDown) == TABLE_SLOTS;
}

double processCpuSeconds() {
#if defined(_WIN32)
    FILETIME created, exited, kernel, user;
    // When the times cannot be read, the CPU time is 0.
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    auto seconds = [](const FILETIME& f) {
        // FILETIME counts 100-nanosecond ticks in two 32-bit halves. Joining them and multiplying
        // by 1e-7 gives seconds, so 10,000,000 ticks make 1 s.
        return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
#else
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}
