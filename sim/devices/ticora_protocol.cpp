/*
 * Plays the timer's end of a host-driven transfer. Each output report is one 64-byte message,
 * which is recorded and checked; its answer waits in due_ until the host's next feature read
 * returns it. Program messages write a table's slots two blocks at a time, request messages read
 * them back, and finish and abort end the exchange and reset order tracking. A fault plan can
 * replace reads with spoiled answers without using up the due one. All state sits under one mutex,
 * and unplugging happens only after it is released.
 */
#include "devices/ticora_protocol.h"

#include <algorithm>
#include <cstring>

namespace keyhive::sim {

namespace {

constexpr uint8_t FINISH = 0x82;
constexpr uint8_t PROGRAM = 0x85;
constexpr uint8_t REQUEST = 0x86;
constexpr uint8_t ABORT = 0x87;
constexpr uint8_t RESEND = 0x88;
constexpr uint8_t BUSY = 0x89;
constexpr uint8_t UNKNOWN = 0x42;
constexpr uint8_t COUNT_UP = 0x80;
constexpr int FIRST_BLOCK = 3;
constexpr int BLOCKS_END = FIRST_BLOCK + 2 * TICORA_BLOCK_BYTES;

// Bit 7 of a number byte selects table 0; without it, table 1.
int tableOf(uint8_t numberByte) { return (numberByte & COUNT_UP) != 0 ? 0 : 1; }

// Puts table 0's flag back on a value; example: slot 2 gives 0x82 for table 0 and 0x02 for table
// 1.
uint8_t flagged(int table, int value) {
    const auto byte = static_cast<uint8_t>(value);
    return table == 0 ? static_cast<uint8_t>(byte | COUNT_UP) : byte;
}

TicoraMessage codeOnly(uint8_t code, uint8_t second = 0) {
    TicoraMessage answer{};
    answer[0] = code;
    answer[1] = second;
    return answer;
}

// True when bytes [first, end) are all zero.
bool zeroFrom(const TicoraMessage& m, int first, int end = TICORA_MESSAGE_BYTES) {
    return std::all_of(m.begin() + first, m.begin() + end, [](uint8_t b) { return b == 0; });
}

}  // namespace

TicoraResponder::TicoraResponder(SimBus& bus, std::weak_ptr<SimDevice> device)
    : bus_(bus), device_(std::move(device)) {}

void TicoraResponder::setTable(int table, std::vector<TicoraBlock> programs) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A list longer than 64 programs is cut to 64.
    if (programs.size() > TICORA_TABLE_SLOTS) programs.resize(TICORA_TABLE_SLOTS);
    // table & 1 maps any index onto 0 or 1.
    tables_[table & 1].programs = std::move(programs);
}

TicoraTable TicoraResponder::table(int table) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tables_[table & 1];
}

void TicoraResponder::setFaultPlan(TicoraFaultPlan plan) {
    std::lock_guard<std::mutex> lock(mutex_);
    plan_ = std::move(plan);
    // Each fault gets a fresh count of answers to spoil, in plan order.
    faultAnswersLeft_.clear();
    for (const TicoraFault& fault : plan_.faults) faultAnswersLeft_.push_back(fault.answers);
}

std::vector<TicoraMessage> TicoraResponder::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

std::vector<uint8_t> TicoraResponder::messageCodes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint8_t> codes;
    for (const TicoraMessage& m : messages_) codes.push_back(m[0]);
    return codes;
}

std::vector<std::string> TicoraResponder::violations() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return violations_;
}

int TicoraResponder::finishes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finishes_;
}

void TicoraResponder::clearRecord() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
    violations_.clear();
    finishes_ = 0;
}

void TicoraResponder::violation(const std::string& text) {
    // Called after the current message is appended, so size() - 1 is its index, counted from 0.
    violations_.push_back("message " + std::to_string(messages_.size() - 1) + ": " + text);
}

void TicoraResponder::checkZeroFrom(const TicoraMessage& m, int first, const char* what) {
    if (!zeroFrom(m, first)) violation(std::string(what) + " with bytes from " + std::to_string(first) + " not zero");
}

int TicoraResponder::claimedCount(int table) const {
    // A claim from the plan takes precedence over the real size, so replies and range checks
    // follow the claim.
    if (plan_.claimedCount[table]) return *plan_.claimedCount[table];
    return static_cast<int>(tables_[table].programs.size());
}

void TicoraResponder::onOutputReport(SimDevice&, const OutputReportBytes& report) {
    bool unplug = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        receive(report);
        // Compared after this message is counted, so a value of 3 unplugs right after the third
        // message.
        unplug = plan_.unplugAfterMessage && *plan_.unplugAfterMessage == messages_.size();
    }
    if (!unplug) return;
    // The bus call runs after mutex_ is released.
    if (std::shared_ptr<SimDevice> self = device_.lock()) bus_.unplug(self);
}

void TicoraResponder::receive(const OutputReportBytes& report) {
    TicoraMessage m{};
    // The report's first byte is its ID; the message is the 64 bytes after it.
    std::memcpy(m.data(), report.data() + 1, m.size());
    messages_.push_back(m);
    if (report[0] != 0) violation("report ID " + std::to_string(report[0]) + " instead of 0");
    switch (m[0]) {
    case PROGRAM: receiveProgram(m); break;
    case REQUEST: receiveRequest(m); break;
    case FINISH:
        checkZeroFrom(m, 1, "finish");
        due_ = codeOnly(FINISH);
        answerDue_ = true;
        ++finishes_;
        std::fill(std::begin(lastNumber_), std::end(lastNumber_), -1);
        break;
    case ABORT:
        checkZeroFrom(m, 1, "abort");
        // An abort drops any unread answer and gets none of its own.
        answerDue_ = false;
        std::fill(std::begin(lastNumber_), std::end(lastNumber_), -1);
        break;
    default: violation("unknown message code " + std::to_string(m[0])); break;
    }
}

void TicoraResponder::receiveProgram(const TicoraMessage& m) {
    // The table comes from the number byte even when the count byte disagrees.
    if ((m[1] & COUNT_UP) != (m[2] & COUNT_UP)) violation("program message whose number and count name different tables");
    const int t = tableOf(m[1]);
    const int number = m[1] & ~COUNT_UP & 0xFF;
    const int count = m[2] & ~COUNT_UP & 0xFF;
    if (count > TICORA_TABLE_SLOTS) violation("program message counting " + std::to_string(count) + " programs");
    if (number >= TICORA_TABLE_SLOTS) violation("program message for slot " + std::to_string(number));

    if (number == 0) {
        // Slot 0 starts a download and fixes the count that later messages must repeat.
        downloadCount_[t] = count;
    } else {
        // A later message either repeats the last number or follows on by the slots the last one
        // covered; example: 0 covering 2 allows 0 or 2 next.
        if (number != lastNumber_[t] && number != lastNumber_[t] + lastCovered_[t])
            violation("program message for slot " + std::to_string(number) + " out of order");
        if (count != downloadCount_[t]) violation("program message whose count changed within the table");
    }
    if (count == 0 ? number != 0 : number >= count)
        violation("program message for slot " + std::to_string(number) + " beyond its count");
    // Two blocks unless only one slot is left; example: count 5, number 2 gives 2, number 4 gives
    // 1.
    const int covered = std::max(1, std::min(2, count - number));
    checkZeroFrom(m, covered == 2 ? BLOCKS_END : FIRST_BLOCK + TICORA_BLOCK_BYTES, "program message");

    std::vector<TicoraBlock>& programs = tables_[t].programs;
    // Slot 0 clears the table, so a shorter download leaves no old programs behind.
    if (number == 0) programs.clear();
    // Never stores past the count or 64 slots; example: count 5, number 4 stores slot 4 only.
    const int stored = std::min({count, number + covered, TICORA_TABLE_SLOTS});
    if (stored > static_cast<int>(programs.size())) programs.resize(static_cast<size_t>(stored));
    for (int s = number; s < stored; ++s) {
        TicoraBlock& block = programs[static_cast<size_t>(s)];
        std::memcpy(block.data(), m.data() + FIRST_BLOCK + (s - number) * TICORA_BLOCK_BYTES, block.size());
    }
    lastNumber_[t] = number;
    lastCovered_[t] = covered;
    due_ = codeOnly(PROGRAM, m[1]);
    answerDue_ = true;
}

void TicoraResponder::receiveRequest(const TicoraMessage& m) {
    checkZeroFrom(m, 2, "request");
    const int t = tableOf(m[1]);
    const int number = m[1] & ~COUNT_UP & 0xFF;
    const int count = claimedCount(t);
    // Requests start at 0, then repeat or step by two.
    if (number != 0 && number != lastNumber_[t] && number != lastNumber_[t] + 2)
        violation("request for slot " + std::to_string(number) + " out of order");
    if (number >= TICORA_TABLE_SLOTS)
        violation("request for slot " + std::to_string(number) + " beyond the device's table");
    else if (number != 0 && number >= count)
        violation("request for slot " + std::to_string(number) + " beyond the device's " + std::to_string(count) +
                  " programs");
    // Recorded even when out of order, so the next request is checked against this one.
    lastNumber_[t] = number;

    due_ = codeOnly(REQUEST, flagged(t, number));
    // Code, flagged number, flagged count, then up to two blocks; slots beyond the count or the
    // held programs stay zero.
    due_[2] = flagged(t, count);
    const std::vector<TicoraBlock>& programs = tables_[t].programs;
    for (int i = 0; i < 2; ++i) {
        const size_t s = static_cast<size_t>(number + i);
        if (static_cast<int>(s) >= count || s >= programs.size()) continue;
        std::memcpy(due_.data() + FIRST_BLOCK + i * TICORA_BLOCK_BYTES, programs[s].data(), TICORA_BLOCK_BYTES);
    }
    answerDue_ = true;
}

bool TicoraResponder::onFeatureRequest(SimDevice&, uint8_t* report, uint32_t size) {
    // The buffer must hold the ID byte plus 64 message bytes, or the read fails.
    if (size < TICORA_MESSAGE_BYTES + 1) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    TicoraMessage answer{};
    bool spoiled = false;
    // Only the first fault in plan order that has answers left and whose threshold is reached
    // spoils this read.
    for (size_t i = 0; i < plan_.faults.size() && !spoiled; ++i) {
        const TicoraFault& fault = plan_.faults[i];
        if (faultAnswersLeft_[i] <= 0 || messages_.size() < fault.afterMessage) continue;
        --faultAnswersLeft_[i];
        spoiled = true;
        switch (fault.kind) {
        case TicoraFaultKind::Busy: answer = codeOnly(BUSY); break;
        case TicoraFaultKind::Resend: answer = codeOnly(RESEND); break;
        case TicoraFaultKind::NothingYet: break;
        case TicoraFaultKind::ZeroWithNumber: answer = codeOnly(0, 1); break;
        case TicoraFaultKind::ZeroWithFlag: answer = codeOnly(0, COUNT_UP); break;
        case TicoraFaultKind::WrongEcho:
            answer = due_;
            // Keeps the flag and adds 2 to the low seven bits; example: 0x82 becomes 0x84, 0x7F
            // becomes 0x01.
            answer[1] = static_cast<uint8_t>((answer[1] & COUNT_UP) | ((answer[1] + 2) & ~COUNT_UP & 0xFF));
            break;
        case TicoraFaultKind::EchoFlagFlipped:
            answer = due_;
            answer[1] ^= COUNT_UP;
            break;
        case TicoraFaultKind::UnknownCode: answer = codeOnly(UNKNOWN); break;
        // The fault's count is already spent, but the due answer stays for a later read.
        case TicoraFaultKind::Silence: return false;
        }
    }
    // A spoiled read never uses up due_; with nothing due, the read is all zeros.
    if (!spoiled && answerDue_) {
        answer = due_;
        answerDue_ = false;
    }
    // report[0] is left as passed; the message fills bytes 1 to 64 and the rest is zeroed.
    std::memset(report + 1, 0, size - 1);
    std::memcpy(report + 1, answer.data(), answer.size());
    return true;
}

}  // namespace keyhive::sim
