#pragma once

// The stand-in device service as a separate process, as the outside service
// runs: started beside the test program, driven through its control pipe,
// ended politely or killed.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "stand_in_service.h"

namespace keyhive::test {

class StandInProcess {
public:
    // `arguments` are the program's options (see tests/tools/stand_in_service/stand_in_main.cpp).
    explicit StandInProcess(const std::wstring& arguments = L"") {
        static std::atomic<unsigned> counter{0};
        const std::wstring control =
            L"keyhive-stand-in-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
        std::wstring commandLine = L"\"" + programPath() + L"\" --control " + control + L" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_))
            return;
        CloseHandle(process_.hThread);
        // The control pipe comes up only once the service's pipe listens and
        // its block is published: from then on a client finds both.
        const std::wstring path = L"\\\\.\\pipe\\" + control;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            control_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OVERLAPPED, nullptr);
            if (control_ != INVALID_HANDLE_VALUE) break;
            if (WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0) break;  // names taken
        }
        if (control_ == INVALID_HANDLE_VALUE) return;
        DWORD mode = PIPE_READMODE_MESSAGE;
        SetNamedPipeHandleState(control_, &mode, nullptr, nullptr);
    }

    ~StandInProcess() { kill(); }
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;

    // The service runs and answers.
    bool running() const { return control_ != INVALID_HANDLE_VALUE; }

    // One request, one reply ("" when the program did not answer in time: a
    // hung service fails the test instead of hanging it).
    std::string request(const std::string& text) {
        if (control_ == INVALID_HANDLE_VALUE) return "";
        DWORD count = 0;
        if (!transfer(true, const_cast<char*>(text.data()), static_cast<DWORD>(text.size()), count)) return "";
        std::string reply(65536, '\0');
        if (!transfer(false, &reply[0], static_cast<DWORD>(reply.size()), count)) return "";
        reply.resize(count);
        return reply;
    }

    bool send(const std::vector<uint8_t>& message) {
        std::string text = "send ";
        char digits[3];
        for (uint8_t byte : message) {
            wsprintfA(digits, "%02x", byte);
            text += digits;
        }
        return request(text) == "ok";
    }

    std::vector<std::vector<uint8_t>> outputs() {
        std::vector<std::vector<uint8_t>> reports;
        const std::string text = request("outputs");
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            std::vector<uint8_t> report;
            for (size_t at = start; at + 1 < end; at += 2)
                report.push_back(static_cast<uint8_t>(std::stoul(text.substr(at, 2), nullptr, 16)));
            reports.push_back(report);
            start = end + 1;
        }
        return reports;
    }

    bool waitForOutputs(size_t count) {
        return waitUntil([&] { return outputs().size() >= count; });
    }

    bool clientConnected() { return request("client") == "yes"; }

    // Ends the program the polite way and waits until it and its names are
    // gone.
    void quit() {
        if (control_ == INVALID_HANDLE_VALUE) return;
        request("quit");
        // One that does not end would keep the service's names from the next.
        if (process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) kill();
        release();
        awaitNamesFree();
    }

    // Ends the program at once, as a crash would, and waits until it and its
    // names are gone.
    void kill() {
        if (process_.hProcess == nullptr) return;
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 10000);
        release();
        awaitNamesFree();
    }

    template <class Condition>
    static bool waitUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            Sleep(5);
        }
        return true;
    }

private:
    static constexpr DWORD REPLY_LIMIT_MS = 10000;
    static constexpr DWORD CANCEL_LIMIT_MS = 2000;

    bool transfer(bool write, char* data, DWORD size, DWORD& count) {
        OVERLAPPED overlapped = {};
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (overlapped.hEvent == nullptr) return false;
        const BOOL done = write ? WriteFile(control_, data, size, nullptr, &overlapped)
                                : ReadFile(control_, data, size, nullptr, &overlapped);
        bool ok = false;
        if (done || GetLastError() == ERROR_IO_PENDING) {
            if (WaitForSingleObject(overlapped.hEvent, REPLY_LIMIT_MS) == WAIT_OBJECT_0) {
                ok = GetOverlappedResult(control_, &overlapped, &count, FALSE) != FALSE;
            } else {
                CancelIoEx(control_, &overlapped);
                if (WaitForSingleObject(overlapped.hEvent, CANCEL_LIMIT_MS) != WAIT_OBJECT_0) {
                    // The buffer and the record are still the system's: the
                    // process ends the service and lets both go, rather than
                    // wait for a cancel that does not come.
                    kill();
                    return false;  // the event is left to the system as well
                }
                // The pipe is out of step with its requests from here on.
                kill();
            }
        }
        CloseHandle(overlapped.hEvent);
        return ok;
    }

    static std::wstring programPath() {
        wchar_t own[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, own, MAX_PATH);
        std::wstring path(own, length);
        return path.substr(0, path.find_last_of(L"\\/") + 1) + L"keyhive_service_standin.exe";
    }

    // The next service could not take names that are still held (a client
    // may still have the block mapped, for example); it would fail to start.
    static void awaitNamesFree() {
        waitUntil([] { return !standin::serviceNamesInUse(); });
    }

    void release() {
        if (control_ != INVALID_HANDLE_VALUE) CloseHandle(control_);
        control_ = INVALID_HANDLE_VALUE;
        if (process_.hProcess) CloseHandle(process_.hProcess);
        process_.hProcess = nullptr;
    }

    PROCESS_INFORMATION process_ = {};
    HANDLE control_ = INVALID_HANDLE_VALUE;
};

}  // namespace keyhive::test
