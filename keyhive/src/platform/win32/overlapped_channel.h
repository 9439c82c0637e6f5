#pragma once

#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/platform.h"

namespace keyhive::platform::win32 {

// A device or pipe handle opened for overlapped I/O: one read at a time on
// the reader's thread, one write at a time from callers under the session
// lock. The handle is guarded by a mutex so that close, from either side,
// never pulls it from under a call that is using it.
class OverlappedChannel final : public DeviceChannel {
public:
    // Opens `path` for overlapped reading and writing; null when it cannot be
    // opened or the channel's events cannot be made.
    static std::unique_ptr<DeviceChannel> open(const char* path, ChannelMode mode);

    ~OverlappedChannel() override;

    bool readReport(uint8_t* report, uint32_t size, uint32_t& transferred) override;
    void abandonRead() override;
    bool waitWriteIdle(uint32_t timeoutMs) override;
    bool startWrite(const uint8_t* report, uint32_t size) override;
    bool getFeature(uint8_t* report, uint32_t size) override;
    void close() override;

private:
    OverlappedChannel(HANDLE handle, HANDLE readEvent, HANDLE stopEvent, HANDLE writeEvent);

    std::mutex mutex_;
    std::condition_variable readFinished_;
    HANDLE handle_;
    const HANDLE readEvent_;   // manual reset; the pending read's completion
    const HANDLE stopEvent_;   // manual reset; set for good by abandonRead and close
    const HANDLE writeEvent_;  // manual reset; signalled while no write is in flight
    OVERLAPPED readOverlapped_ = {};
    OVERLAPPED writeOverlapped_ = {};
    bool readPending_ = false;
    bool writeStarted_ = false;
};

}  // namespace keyhive::platform::win32
