#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bus/sim_bus.h"
#include "devices/ticora_fault_plan.h"

namespace keyhive::sim {

constexpr int TICORA_TABLE_SLOTS = 64;
constexpr int TICORA_BLOCK_BYTES = 16;
constexpr int TICORA_MESSAGE_BYTES = 64;

using TicoraBlock = std::array<uint8_t, TICORA_BLOCK_BYTES>;
using TicoraMessage = std::array<uint8_t, TICORA_MESSAGE_BYTES>;

// One table as the device keeps it: the program blocks, as they came.
struct TicoraTable {
    std::vector<TicoraBlock> programs;
};

// The timer's side of the transfer protocol. It keeps both tables (index 0
// Count Up, 1 Count Down), stores what a download sends, answers requests
// from them, acknowledges the finish, and answers each message once, in
// the feature report the host reads next. It records every message and
// every way the host strays from the protocol.
class TicoraResponder final : public SimResponder {
public:
    // The device is only held weakly; `bus` is where it unplugs itself.
    TicoraResponder(SimBus& bus, std::weak_ptr<SimDevice> device);

    void onOutputReport(SimDevice& device, const OutputReportBytes& report) override;
    bool onFeatureRequest(SimDevice& device, uint8_t* report, uint32_t size) override;

    void setTable(int table, std::vector<TicoraBlock> programs);
    TicoraTable table(int table) const;
    void setFaultPlan(TicoraFaultPlan plan);

    // Every message, without its report ID, in the order received.
    std::vector<TicoraMessage> messages() const;
    // Codes of the messages, in order (0x85, 0x86, 0x82, 0x87).
    std::vector<uint8_t> messageCodes() const;
    // Each a sentence naming the message (by its index) and what was wrong.
    std::vector<std::string> violations() const;
    // Finish messages acknowledged.
    int finishes() const;
    void clearRecord();

private:
    void receive(const OutputReportBytes& report);
    void receiveProgram(const TicoraMessage& m);
    void receiveRequest(const TicoraMessage& m);
    void checkZeroFrom(const TicoraMessage& m, int first, const char* what);
    void violation(const std::string& text);
    int claimedCount(int table) const;

    SimBus& bus_;
    std::weak_ptr<SimDevice> device_;

    mutable std::mutex mutex_;
    TicoraTable tables_[2];
    TicoraFaultPlan plan_;
    std::vector<int> faultAnswersLeft_;
    std::vector<TicoraMessage> messages_;
    std::vector<std::string> violations_;
    int finishes_ = 0;
    // The answer to the latest message, until the host has read it.
    TicoraMessage due_{};
    bool answerDue_ = false;
    // Where each table's download or upload stands: the last number the host
    // used and how many programs it covered.
    int lastNumber_[2] = {-1, -1};
    int lastCovered_[2] = {0, 0};
    int downloadCount_[2] = {-1, -1};
};

}  // namespace keyhive::sim
