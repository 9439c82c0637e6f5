/*
 * Publishes an identity record in a named shared-memory block and serves one client at a time over
 * a message-mode named pipe on a background thread. start() creates the block, refusing a name
 * that already exists, writes the record, makes three manual-reset events and launches serve().
 * stop() sets the stop event, joins the thread and closes the handles. serve() loops: it creates a
 * pipe instance, accepts a client and reads its messages into outputs_ until a read fails or is
 * cut short. mutex_ guards client_ and outputs_, and changed_ wakes the waiting methods after
 * either changes.
 */
#include "stand_in_service.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace keyhive::standin {

namespace {

constexpr wchar_t BLOCK_NAME[] = L"032fe4c1-868a-2b1d-cdd2-42324c5c5c2e";
constexpr char PIPE_PATH[] = "\\\\.\\pipe\\032fe4c1-868a-2b1d-cdd2-42324c5c5c2e-IO";
// Three 16-bit fields (6 bytes) plus three string fields of STRING_BYTES: 6 + 3 × 512 = 1542.
constexpr uint32_t RECORD_BYTES = 1542;
// Room for 256 UTF-16 units; longer text is cut at 512 bytes and keeps no terminator.
constexpr uint32_t STRING_BYTES = 512;
constexpr DWORD PIPE_BUFFER_BYTES = 4096;

// Low byte first: 0x0483 is stored as 0x83, 0x04.
void putU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void putString(uint8_t* at, const std::u16string& text) {
    // Copies the raw UTF-16 units at two bytes each, without a terminator; shorter text ends on
    // the record's zero fill.
    const size_t bytes = std::min<size_t>(text.size() * 2, STRING_BYTES);
    std::memcpy(at, text.data(), bytes);
}

// Runs an overlapped call to its end or until `stop` or `hangUp` is set;
// false when the call failed or was stopped.
bool finish(HANDLE handle, OVERLAPPED& overlapped, BOOL started, HANDLE stop, HANDLE hangUp, DWORD& transferred) {
    if (!started) {
        const DWORD error = GetLastError();
        if (error == ERROR_MORE_DATA) return false;
        if (error != ERROR_IO_PENDING && error != ERROR_PIPE_CONNECTED) return false;
        // A client connected before ConnectNamedPipe was called, so no event will be signalled;
        // the connection counts at once.
        if (error == ERROR_PIPE_CONNECTED) return true;
    }
    const HANDLE events[3] = {overlapped.hEvent, stop, hangUp};
    // Only the I/O event counts as completion; the stop event, the hang-up event or a failed wait
    // all cancel the call.
    if (WaitForMultipleObjects(3, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
        CancelIoEx(handle, &overlapped);
        // Waits for the cancelled call to end, so the caller's OVERLAPPED and buffer are not
        // written after finish returns.
        GetOverlappedResult(handle, &overlapped, &transferred, TRUE);
        return false;
    }
    return GetOverlappedResult(handle, &overlapped, &transferred, FALSE) != FALSE;
}

}  // namespace

StandInService::StandInService(Identity identity) : identity_(std::move(identity)) {}

StandInService::~StandInService() { stop(); }

bool StandInService::start() {
    if (block_ != nullptr) return true;
    // A pagefile mapping of size 0 cannot be created, so blockBytes 0 becomes a 1-byte block that
    // holds only the record's first byte.
    const uint32_t size = std::max<uint32_t>(identity_.blockBytes, 1);
    block_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, BLOCK_NAME);
    if (block_ == nullptr) return false;
    // The name already belongs to an existing block; its handle is closed and start fails without
    // writing or serving.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(block_);
        block_ = nullptr;
        return false;
    }
    if (auto* view = static_cast<uint8_t*>(MapViewOfFile(block_, FILE_MAP_WRITE, 0, 0, size))) {
        uint8_t record[RECORD_BYTES] = {};
        putU16(record, identity_.vendorId);
        putU16(record + 2, identity_.productId);
        putU16(record + 4, identity_.version);
        putString(record + 6, identity_.manufacturer);
        putString(record + 6 + STRING_BYTES, identity_.product);
        putString(record + 6 + 2 * STRING_BYTES, identity_.serialNumber);
        std::memcpy(view, record, std::min(size, RECORD_BYTES));
        UnmapViewOfFile(view);
    }
    // Manual-reset and unset: stop stays set so every later wait in serve returns, and hang-up
    // stays set until serve resets it after the session.
    stopEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    hangUpEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Nothing in this file sets it; acceptClient passes it where finish expects a hang-up event,
    // so only the stop event can end a pending connect.
    nullEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    try {
        server_ = std::thread(&StandInService::serve, this);
    } catch (...) {
        stop();
        return false;
    }
    return true;
}

void StandInService::stop() {
    if (stopEvent_) SetEvent(stopEvent_);
    if (server_.joinable()) server_.join();
    for (HANDLE* event : {&stopEvent_, &hangUpEvent_, &nullEvent_}) {
        if (*event) CloseHandle(*event);
        *event = nullptr;
    }
    if (block_) CloseHandle(block_);
    block_ = nullptr;
}

void StandInService::serve() {
    for (;;) {
        HANDLE pipe = CreateNamedPipeA(PIPE_PATH, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, PIPE_BUFFER_BYTES,
                                       PIPE_BUFFER_BYTES, 0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE) {
            // The one instance may still be closing after a hang-up.
            if (WaitForSingleObject(stopEvent_, 50) == WAIT_OBJECT_0) return;
            continue;
        }
        const bool connected = acceptClient(pipe);
        if (connected) readClient(pipe);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // client_ is cleared under the lock before the pipe is closed, so sendInput, which
            // writes while holding the lock, never uses a closed handle.
            client_ = INVALID_HANDLE_VALUE;
        }
        // Cleared before the next instance; otherwise the next session's first read would end at
        // once.
        ResetEvent(hangUpEvent_);
        changed_.notify_all();
        DisconnectNamedPipe(pipe);
        CloseHandle(pipe);
        if (WaitForSingleObject(stopEvent_, 0) == WAIT_OBJECT_0) return;
    }
}

bool StandInService::acceptClient(HANDLE pipe) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD unused = 0;
    const bool connected =
        finish(pipe, overlapped, ConnectNamedPipe(pipe, &overlapped), stopEvent_, nullEvent_, unused);
    CloseHandle(overlapped.hEvent);
    if (connected) {
        std::lock_guard<std::mutex> lock(mutex_);
        client_ = pipe;
    }
    changed_.notify_all();
    return connected;
}

void StandInService::readClient(HANDLE pipe) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::vector<uint8_t> message;
    uint8_t chunk[PIPE_BUFFER_BYTES];
    for (;;) {
        ResetEvent(overlapped.hEvent);
        DWORD count = 0;
        const BOOL started = ReadFile(pipe, chunk, sizeof chunk, nullptr, &overlapped);
        bool more = false;
        bool ok;
        // A message longer than the 4096-byte chunk completes with ERROR_MORE_DATA; the chunk is
        // kept and the next pass reads the rest. A 5000-byte message arrives as 4096 and then 904
        // bytes and is stored once, as 5000.
        if (!started && GetLastError() == ERROR_MORE_DATA) {
            GetOverlappedResult(pipe, &overlapped, &count, FALSE);
            more = true;
            ok = true;
        } else {
            ok = finish(pipe, overlapped, started, stopEvent_, hangUpEvent_, count);
            if (!ok && GetLastError() == ERROR_MORE_DATA) {
                more = true;
                ok = true;
            }
        }
        // A failed read, stop or hang-up ends the session, and a partly read message is dropped.
        if (!ok) break;
        message.insert(message.end(), chunk, chunk + count);
        if (more) continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            outputs_.push_back(std::move(message));
        }
        changed_.notify_all();
        message.clear();
    }
    CloseHandle(overlapped.hEvent);
}

bool StandInService::waitForClient(uint32_t timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return client_ != INVALID_HANDLE_VALUE; });
}

bool StandInService::clientConnected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return client_ != INVALID_HANDLE_VALUE;
}

void StandInService::dropClient() {
    HANDLE client;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        client = client_;
        if (client == INVALID_HANDLE_VALUE) return;
    }
    // Ends the server's pending read; it then hangs up and waits anew.
    SetEvent(hangUpEvent_);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return client_ != client; });
}

bool StandInService::sendInput(const std::vector<uint8_t>& message) {
    // The lock is held through the whole write, so serve cannot clear and close client_ meanwhile;
    // every other method waits until the write ends.
    std::lock_guard<std::mutex> lock(mutex_);
    if (client_ == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    BOOL done = WriteFile(client_, message.data(), static_cast<DWORD>(message.size()), nullptr, &overlapped);
    if (!done && GetLastError() == ERROR_IO_PENDING) done = GetOverlappedResult(client_, &overlapped, &written, TRUE);
    else if (done) GetOverlappedResult(client_, &overlapped, &written, FALSE);
    CloseHandle(overlapped.hEvent);
    return done && written == message.size();
}

std::vector<std::vector<uint8_t>> StandInService::outputReports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outputs_;
}

bool StandInService::waitForOutputReports(size_t count, uint32_t timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts every stored report, not only those added since the call: with two stored, count 2
    // returns true at once, so clear first to wait for new ones.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return outputs_.size() >= count; });
}

void StandInService::clearOutputReports() {
    std::lock_guard<std::mutex> lock(mutex_);
    outputs_.clear();
}

}  // namespace keyhive::standin
