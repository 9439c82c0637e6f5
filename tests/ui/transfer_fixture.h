// The main window with a simulated Ticora that speaks the transfer protocol,
// reached through the real library over the simulated bus. The protocol's
// sleeps are recorded, not waited out.
#pragma once

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/program_block.h"
#include "main_window_fixture.h"
#include "devices/ticora_device.h"

namespace ticora::test {

using keyhive::sim::TicoraBlock;
using keyhive::sim::TicoraFault;
using keyhive::sim::TicoraFaultKind;
using keyhive::sim::TicoraFaultPlan;

inline const TableKind UP = TableKind::CountUp;
inline const TableKind DOWN = TableKind::CountDown;

// A transfer's outcome as the window tells it.
struct Report {
    const char* text;
    const char* caption;
    const char* status;
};

inline TicoraFaultPlan faults(std::vector<TicoraFault> list) {
    TicoraFaultPlan plan;
    plan.faults = std::move(list);
    return plan;
}

inline TicoraFaultPlan unplugAfter(size_t messages) {
    TicoraFaultPlan plan;
    plan.unplugAfterMessage = messages;
    return plan;
}

// Programs named by their table and position, all different.
inline std::vector<TimeProgram> numberedPrograms(TableKind kind, int count) {
    std::vector<TimeProgram> programs;
    for (int i = 0; i < count; ++i) {
        const std::string name = (kind == TableKind::CountUp ? "C" : "D") + std::to_string(i + 1);
        programs.push_back(program(name, i + 1, i + 2, i + 3, i + 4, 600 + i, i % 2));
    }
    return programs;
}

inline std::vector<TicoraBlock> blocksOf(const std::vector<TimeProgram>& programs) {
    std::vector<TicoraBlock> blocks;
    for (const TimeProgram& p : programs) blocks.push_back(encodeProgramBlock(p));
    return blocks;
}

// A program as it comes back from the device: the name as the display shows it.
inline TimeProgram throughDevice(const TimeProgram& p) { return decodeProgramBlock(encodeProgramBlock(p).data()); }

// The first `count` programs as they come back from the device.
inline std::vector<TimeProgram> throughDevice(const std::vector<TimeProgram>& programs, size_t count) {
    std::vector<TimeProgram> out;
    for (size_t i = 0; i < count && i < programs.size(); ++i) out.push_back(throughDevice(programs[i]));
    return out;
}

// The messages as "code:number/count", e.g. "85:80/83", and "82" or "87"
// for a finish or an abort; separated by blanks.
inline std::string render(const std::vector<keyhive::sim::TicoraMessage>& messages) {
    std::string out;
    for (const auto& m : messages) {
        char text[32];
        if (m[0] == 0x85)
            std::snprintf(text, sizeof text, "85:%02X/%02X", m[1], m[2]);
        else if (m[0] == 0x86)
            std::snprintf(text, sizeof text, "86:%02X", m[1]);
        else
            std::snprintf(text, sizeof text, "%02X", m[0]);
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

inline std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " " + b;
}

inline std::string repeat(const std::string& token, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out = join(out, token);
    return out;
}

// The program messages of one whole table, as the protocol sends it.
inline std::string downloadRun(TableKind kind, int count) {
    const int flag = kind == TableKind::CountUp ? 0x80 : 0;
    std::string out;
    char text[32];
    if (count == 0) {
        std::snprintf(text, sizeof text, "85:%02X/%02X", flag, flag);
        return text;
    }
    for (int n = 0; n < count; n += 2) {
        std::snprintf(text, sizeof text, "85:%02X/%02X", n | flag, count | flag);
        out = join(out, text);
    }
    return out;
}

// The requests for one whole table of `count` programs.
inline std::string uploadRun(TableKind kind, int count) {
    const int flag = kind == TableKind::CountUp ? 0x80 : 0;
    std::string out;
    char text[32];
    for (int n = 0; n == 0 || n < count; n += 2) {
        std::snprintf(text, sizeof text, "86:%02X", n | flag);
        out = join(out, text);
    }
    return out;
}

class TransferTest : public MainWindowTest {
protected:
    struct Sleep {
        unsigned ms;
        size_t messagesBefore;  // what the device had received when it began
    };

    void SetUp() override {
        MainWindowTest::SetUp();
        ticora = keyhive::sim::plugSimTicora(keyhive::sim::simBus());
        open();
        backend.tickTimers();
        ASSERT_EQ(window().text(IDC_STATUS_LINE), "Device Ready");
        dialog->setTransferSleep([this](unsigned ms) {
            sleeps.push_back({ms, ticora.responder->messages().size()});
            catchUpWithUnplug();
        });
    }

    // The library notices on its own thread that a device went; a real sleep
    // gives it that time.
    void catchUpWithUnplug() {
        if (ticora.device->plugged()) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (usbIsConnected() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void showTables(const std::vector<TimeProgram>& countUp, const std::vector<TimeProgram>& countDown) {
        for (size_t i = 0; i < countUp.size(); ++i) config().tables[0][i] = countUp[i];
        for (size_t i = 0; i < countDown.size(); ++i) config().tables[1][i] = countDown[i];
        dialog->fillList();
    }

    HeadlessWindow* progressWindow() const {
        for (HeadlessWindow* w : backend.windows())
            if (w->layout().id == IDD_TRANSFER_PROGRESS) return w;
        return nullptr;
    }

    // Presses Cancel in the progress window when the pump runs after the
    // device received `messages` messages.
    void cancelAfterMessage(size_t messages) {
        backend.onPump = [this, messages] {
            if (ticora.responder->messages().size() != messages) return;
            if (HeadlessWindow* progress = progressWindow()) progress->click(ui::CONTROL_CANCEL);
        };
    }

    // On every pump while a progress window is up: "caption|text|position/high".
    void recordProgress(std::vector<std::string>& seen) {
        backend.onPump = [this, &seen] {
            HeadlessWindow* progress = progressWindow();
            if (!progress) return;
            const auto& bar = progress->control(IDC_TRANSFER_PROGRESS_BAR);
            seen.push_back(progress->caption() + "|" + progress->text(IDC_TRANSFER_TEXT) + "|" +
                           std::to_string(bar.position) + "/" + std::to_string(bar.high));
        };
    }

    // The sleeps as (milliseconds, messages the device had received).
    std::vector<std::pair<unsigned, size_t>> sleepLog() const {
        std::vector<std::pair<unsigned, size_t>> log;
        for (const Sleep& s : sleeps) log.emplace_back(s.ms, s.messagesBefore);
        return log;
    }

    // Presses a transfer button with the device's faults planned and,
    // maybe, a Cancel after a given message.
    void runTransfer(int button, const TicoraFaultPlan& plan, std::optional<size_t> cancelAfter) {
        ticora.responder->setFaultPlan(plan);
        if (cancelAfter) cancelAfterMessage(*cancelAfter);
        ASSERT_TRUE(window().click(button));
    }

    // What every transfer that got going ends with: the device saw exactly
    // these messages and nothing against the protocol, one report box and
    // its status text, the progress window gone, the focus on the list.
    void expectEnding(const std::string& expectedSent, const Report& report) {
        EXPECT_EQ(sent(), expectedSent);
        EXPECT_THAT(ticora.responder->violations(), ::testing::IsEmpty());
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0], std::make_pair(std::string(report.text), std::string(report.caption)));
        EXPECT_EQ(backend.messages[0].buttons, ui::MessageButtons::Ok);
        EXPECT_EQ(status(), report.status);
        EXPECT_EQ(progressWindow(), nullptr);
        EXPECT_EQ(window().focus(), IDC_PROGRAM_LIST);
    }

    std::string sent() const { return render(ticora.responder->messages()); }
    std::string status() { return window().text(IDC_STATUS_LINE); }

    std::vector<TimeProgram> deviceTable(TableKind kind) const {
        std::vector<TimeProgram> out;
        for (const TicoraBlock& b : ticora.responder->table(static_cast<int>(kind)).programs)
            out.push_back(decodeProgramBlock(b.data()));
        return out;
    }

    // Up to the last program; a gap would show as an empty record.
    std::vector<TimeProgram> hostTable(TableKind kind) {
        const TimeTable& table = tableOf(config(), kind);
        size_t end = 0;
        for (size_t i = 0; i < table.size(); ++i)
            if (!isEmptySlot(table[i])) end = i + 1;
        return std::vector<TimeProgram>(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(end));
    }

    keyhive::sim::SimTicora ticora;
    std::vector<Sleep> sleeps;
};

}  // namespace ticora::test
