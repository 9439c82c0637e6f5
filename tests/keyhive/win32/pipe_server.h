#pragma once

// The server end of a message-mode named pipe, as the device service keeps
// one: blocking calls, one client.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace keyhive::test {

inline std::string uniquePipePath(const char* purpose) {
    static std::atomic<unsigned> counter{0};
    return std::string("\\\\.\\pipe\\keyhive-test-") + purpose + "-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(counter++);
}

class PipeServer {
public:
    explicit PipeServer(const std::string& path)
        : handle_(CreateNamedPipeA(path.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                   1, 4096, 4096, 0, nullptr)) {}
    ~PipeServer() { hangUp(); }
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

    // After the client has opened its end.
    bool accept() { return ConnectNamedPipe(handle_, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED; }

    bool send(const std::vector<uint8_t>& message) {
        DWORD written = 0;
        return WriteFile(handle_, message.data(), static_cast<DWORD>(message.size()), &written, nullptr) &&
               written == message.size();
    }

    // One whole message; empty when none could be read in one piece.
    std::vector<uint8_t> receive() {
        std::vector<uint8_t> message(1024);
        DWORD count = 0;
        if (!ReadFile(handle_, message.data(), static_cast<DWORD>(message.size()), &count, nullptr)) return {};
        message.resize(count);
        return message;
    }

    void hangUp() {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

}  // namespace keyhive::test
