/*
 * Stands in for the device service. start publishes an identity record in a named shared-memory
 * block and hands one named message pipe to a server thread, which serves one client at a time.
 * Messages the client writes are kept as output reports, and sendInput writes to the client.
 * mutex_ guards client_, connected_ and outputs_, and changed_ wakes waiters on each change. stop
 * withdraws the block, signals the thread and joins it before closing the events.
 */
#include "stand_in_service.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace keyhive::standin {

namespace {

// The record is three 16-bit numbers followed by three string fields: 6 + 3 × 512 = 1542 bytes.
constexpr uint32_t RECORD_BYTES = 1542;
constexpr uint32_t STRING_BYTES = 512;
constexpr DWORD PIPE_BUFFER_BYTES = 4096;

// Values are stored little-endian, so 0x0483 is written as 0x83, 0x04.
void putU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// Text is cut at 512 bytes, which is 256 UTF-16 units. Shorter text ends in the zeros of the
// zeroed record.
void putString(uint8_t* at, const std::u16string& text) {
    const size_t bytes = std::min<size_t>(text.size() * 2, STRING_BYTES);
    std::memcpy(at, text.data(), bytes);
}

// Runs an overlapped call to its end or until `stop` or `hangUp` is set;
// false when the call failed or was stopped.
bool finish(HANDLE handle, OVERLAPPED& overlapped, BOOL started, HANDLE stop, HANDLE hangUp, DWORD& transferred) {
    // ERROR_PIPE_CONNECTED means a client opened the pipe before ConnectNamedPipe, so there is
    // nothing to wait for.
    if (!started) {
        const DWORD error = GetLastError();
        if (error == ERROR_MORE_DATA) return false;
        if (error != ERROR_IO_PENDING && error != ERROR_PIPE_CONNECTED) return false;
        if (error == ERROR_PIPE_CONNECTED) return true;
    }
    const HANDLE events[3] = {overlapped.hEvent, stop, hangUp};
    // After a stop or hang-up, the cancelled call is waited out so the OVERLAPPED and buffer are
    // no longer in use on return.
    if (WaitForMultipleObjects(3, events, FALSE, INFINITE) != WAIT_OBJECT_0) {
        CancelIoEx(handle, &overlapped);
        GetOverlappedResult(handle, &overlapped, &transferred, TRUE);
        return false;
    }
    // A message larger than the read buffer fails here with ERROR_MORE_DATA, which readClient
    // checks.
    return GetOverlappedResult(handle, &overlapped, &transferred, FALSE) != FALSE;
}

// One instance of the pipe, listening as soon as it exists: a client's open
// connects to it even before ConnectNamedPipe is called.
HANDLE createInstance() {
    // The instance limit of 1 is what makes start fail while another service holds the pipe.
    return CreateNamedPipeA(PIPE_PATH, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, PIPE_BUFFER_BYTES,
                            PIPE_BUFFER_BYTES, 0, nullptr);
}

}  // namespace

bool serviceNamesInUse() {
    if (HANDLE block = OpenFileMappingW(FILE_MAP_READ, FALSE, BLOCK_NAME)) {
        CloseHandle(block);
        return true;
    }
    // Waiting for an instance neither connects to it nor takes it from anyone.
    return WaitNamedPipeA(PIPE_PATH, 1) != FALSE;
}

StandInService::StandInService(Identity identity) : identity_(std::move(identity)) {}

StandInService::~StandInService() { stop(); }

bool StandInService::start() {
    if (block_ != nullptr) return true;
    // The events are manual-reset. Nothing here sets nullEvent_, so it fills the hang-up slot of a
    // connect that only stop may end.
    stopEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    hangUpEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    nullEvent_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The one instance is taken while another service runs.
    HANDLE pipe = createInstance();
    if (pipe == INVALID_HANDLE_VALUE) {
        stop();
        return false;
    }
    // A mapping backed by the paging file cannot have size zero.
    const uint32_t size = std::max<uint32_t>(identity_.blockBytes, 1);
    block_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, BLOCK_NAME);
    // An existing block belongs to another service, which counts as the names being taken.
    if (block_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(block_);
        block_ = nullptr;
    }
    if (block_ == nullptr) {
        CloseHandle(pipe);
        stop();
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
        // A block smaller than the record receives only its front, and when mapping fails the
        // block stays zeroed.
        std::memcpy(view, record, std::min(size, RECORD_BYTES));
        UnmapViewOfFile(view);
    }
    try {
        // The thread owns the pipe from here on; the pipe is closed here only when the thread
        // could not start.
        server_ = std::thread(&StandInService::serve, this, pipe);
    } catch (...) {
        CloseHandle(pipe);
        stop();
        return false;
    }
    return true;
}

// stop can be called more than once, and the destructor relies on that.
void StandInService::stop() {
    // Withdrawn first: no client is sent to a pipe that is going.
    if (block_) CloseHandle(block_);
    block_ = nullptr;
    if (stopEvent_) SetEvent(stopEvent_);
    if (server_.joinable()) server_.join();
    // The events are closed only after the join, because the server thread waits on them.
    for (HANDLE* event : {&stopEvent_, &hangUpEvent_, &nullEvent_}) {
        if (*event) CloseHandle(*event);
        *event = nullptr;
    }
}

void StandInService::serve(HANDLE pipe) {
    for (;;) {
        if (acceptClient(pipe)) readClient(pipe);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            client_ = INVALID_HANDLE_VALUE;
        }
        // Resetting here keeps an earlier drop from ending the next client's first read.
        ResetEvent(hangUpEvent_);
        DisconnectNamedPipe(pipe);
        CloseHandle(pipe);
        pipe = INVALID_HANDLE_VALUE;
        // The next instance listens before the client counts as gone: one
        // that reconnects at once must find it. The one instance may still
        // be closing after a hang-up.
        while (WaitForSingleObject(stopEvent_, 0) == WAIT_TIMEOUT) {
            pipe = createInstance();
            // Creating the instance is retried every 50 ms until it succeeds or stop is signalled.
            if (pipe != INVALID_HANDLE_VALUE || WaitForSingleObject(stopEvent_, 50) == WAIT_OBJECT_0) break;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            connected_ = false;
        }
        changed_.notify_all();
        // No new instance means stop was signalled, so the thread ends.
        if (pipe == INVALID_HANDLE_VALUE) return;
    }
}

bool StandInService::acceptClient(HANDLE pipe) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD unused = 0;
    // Passing nullEvent_ as the hang-up means dropClient cannot end a wait for a client.
    const bool connected =
        finish(pipe, overlapped, ConnectNamedPipe(pipe, &overlapped), stopEvent_, nullEvent_, unused);
    CloseHandle(overlapped.hEvent);
    if (connected) {
        std::lock_guard<std::mutex> lock(mutex_);
        client_ = pipe;
        connected_ = true;
    }
    changed_.notify_all();
    return connected;
}

void StandInService::readClient(HANDLE pipe) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::vector<uint8_t> message;
    // A 5000-byte message arrives as 4096 bytes with more to come, then 904. It is stored as one
    // 5000-byte report.
    uint8_t chunk[PIPE_BUFFER_BYTES];
    for (;;) {
        ResetEvent(overlapped.hEvent);
        DWORD count = 0;
        const BOOL started = ReadFile(pipe, chunk, sizeof chunk, nullptr, &overlapped);
        bool more = false;
        bool ok;
        // The read finished at once with data left over; GetOverlappedResult gives the count
        // already read.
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
        // A closed client, a stop or a hang-up ends reading, and any partial message is dropped.
        if (!ok) break;
        message.insert(message.end(), chunk, chunk + count);
        if (more) continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Moving the message out and clearing it readies the buffer for the next one.
            outputs_.push_back(std::move(message));
        }
        changed_.notify_all();
        message.clear();
    }
    CloseHandle(overlapped.hEvent);
}

bool StandInService::waitForClient(uint32_t timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns true as soon as a client is connected, or false when the timeout passes first.
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return connected_; });
}

bool StandInService::clientConnected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connected_;
}

void StandInService::dropClient() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Ends the server's pending read; it then hangs up and waits anew. Set
    // under the lock, so that the server's reset after the hang-up comes
    // later; without a client the hang-up is already under way.
    if (client_ != INVALID_HANDLE_VALUE) SetEvent(hangUpEvent_);
    // Returns once serve has cleared connected_, which happens only after the next instance
    // listens; without a client it may already be false.
    changed_.wait(lock, [this] { return !connected_; });
}

bool StandInService::sendInput(const std::vector<uint8_t>& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock stays held for the whole write, and serve clears client_ under the lock before
    // closing the pipe, so the handle stays open meanwhile.
    if (client_ == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    BOOL done = WriteFile(client_, message.data(), static_cast<DWORD>(message.size()), nullptr, &overlapped);
    if (!done && GetLastError() == ERROR_IO_PENDING) done = GetOverlappedResult(client_, &overlapped, &written, TRUE);
    else if (done) GetOverlappedResult(client_, &overlapped, &written, FALSE);
    CloseHandle(overlapped.hEvent);
    // Success means every byte of the message was written.
    return done && written == message.size();
}

std::vector<std::vector<uint8_t>> StandInService::outputReports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can read it while the server adds more.
    return outputs_;
}

bool StandInService::waitForOutputReports(size_t count, uint32_t timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return outputs_.size() >= count; });
}

void StandInService::clearOutputReports() {
    std::lock_guard<std::mutex> lock(mutex_);
    outputs_.clear();
}

}  // namespace keyhive::standin
