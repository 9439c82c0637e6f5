#include "platform/win32/overlapped_channel.h"

#include <new>

#include "platform/win32/system_libraries.h"

namespace keyhive::platform::win32 {

std::unique_ptr<DeviceChannel> OverlappedChannel::open(const char* path, ChannelMode mode) {
    HANDLE handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    if (mode == ChannelMode::MessagePipe) {
        // Each read then returns one of the service's messages; a server that
        // refuses the mode shows up as reads that do not keep to reports.
        DWORD readMode = PIPE_READMODE_MESSAGE;
        SetNamedPipeHandleState(handle, &readMode, nullptr, nullptr);
    }

    HANDLE readEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE stopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE writeEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    OverlappedChannel* channel = nullptr;
    if (readEvent && stopEvent && writeEvent)
        channel = new (std::nothrow) OverlappedChannel(handle, readEvent, stopEvent, writeEvent);
    if (channel == nullptr) {
        for (HANDLE event : {readEvent, stopEvent, writeEvent})
            if (event) CloseHandle(event);
        CloseHandle(handle);
    }
    return std::unique_ptr<DeviceChannel>(channel);
}

OverlappedChannel::OverlappedChannel(HANDLE handle, HANDLE readEvent, HANDLE stopEvent, HANDLE writeEvent)
    : handle_(handle), readEvent_(readEvent), stopEvent_(stopEvent), writeEvent_(writeEvent) {}

OverlappedChannel::~OverlappedChannel() {
    close();
    CloseHandle(readEvent_);
    CloseHandle(stopEvent_);
    CloseHandle(writeEvent_);
}

bool OverlappedChannel::readReport(uint8_t* report, uint32_t size, uint32_t& transferred) {
    HANDLE handle;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (handle_ == INVALID_HANDLE_VALUE || WaitForSingleObject(stopEvent_, 0) == WAIT_OBJECT_0) return false;
        handle = handle_;
        readOverlapped_ = OVERLAPPED{};
        readOverlapped_.hEvent = readEvent_;
        // Failures other than "pending" (device removed, pipe broken, a
        // message longer than a report) end reading here or below.
        if (!ReadFile(handle, report, size, nullptr, &readOverlapped_) && GetLastError() != ERROR_IO_PENDING)
            return false;
        readPending_ = true;
    }

    // The read event comes first so that a report that has arrived wins over
    // a stop that came at the same time.
    const HANDLE events[2] = {readEvent_, stopEvent_};
    if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0) CancelIoEx(handle, &readOverlapped_);

    // Waits for the cancel to land, so the buffer is ours again on return.
    DWORD count = 0;
    const BOOL completed = GetOverlappedResult(handle, &readOverlapped_, &count, TRUE);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        readPending_ = false;
    }
    readFinished_.notify_all();
    if (!completed) return false;
    transferred = count;
    return true;
}

void OverlappedChannel::abandonRead() { SetEvent(stopEvent_); }

bool OverlappedChannel::waitWriteIdle(uint32_t timeoutMs) {
    return WaitForSingleObject(writeEvent_, timeoutMs) == WAIT_OBJECT_0;
}

bool OverlappedChannel::startWrite(const uint8_t* report, uint32_t size) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    // The overlapped record still belongs to a write in flight.
    if (WaitForSingleObject(writeEvent_, 0) != WAIT_OBJECT_0) return false;
    writeOverlapped_ = OVERLAPPED{};
    writeOverlapped_.hEvent = writeEvent_;
    writeStarted_ = true;
    if (WriteFile(handle_, report, size, nullptr, &writeOverlapped_) || GetLastError() == ERROR_IO_PENDING) return true;
    // Nothing is in flight after a refused write.
    SetEvent(writeEvent_);
    return false;
}

bool OverlappedChannel::getFeature(uint8_t* report, uint32_t size) {
    const SystemLibraries& api = systemLibraries();
    std::lock_guard<std::mutex> lock(mutex_);
    if (handle_ == INVALID_HANDLE_VALUE || !api.HidD_GetFeature) return false;
    return api.HidD_GetFeature(handle_, report, size) != FALSE;
}

void OverlappedChannel::close() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (handle_ == INVALID_HANDLE_VALUE) return;
    SetEvent(stopEvent_);
    CancelIoEx(handle_, nullptr);
    // The reader finishes its read itself; it needs the handle until then.
    readFinished_.wait(lock, [this] { return !readPending_; });
    if (writeStarted_) {
        DWORD count = 0;
        GetOverlappedResult(handle_, &writeOverlapped_, &count, TRUE);
        SetEvent(writeEvent_);
    }
    CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

}  // namespace keyhive::platform::win32
