// keyhive.dll unloaded by FreeLibrary while a window is still registered for
// device-change messages: the library's service watcher must be gone with
// it, whatever it was doing, and the program must go on. The DLL is loaded
// at run time from a copy beside this program (keyhive_unloaded.dll); the
// stand-in service runs as a process of its own.

#include <gtest/gtest.h>

#include <windows.h>
#include <dbt.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "service_stand_in_process.h"

namespace keyhive::test {
namespace {

// More than two polling passes of the watcher: a watcher left running in
// unmapped code would have crashed the program by then.
constexpr DWORD AFTER_UNLOAD_MS = 2500;
constexpr DWORD ARRIVAL_LIMIT_MS = 10000;
constexpr char LIBRARY_COPY[] = "keyhive_unloaded.dll";

using RegisterNotification = HDEVNOTIFY(__stdcall*)(HWND);

struct Received {
    WPARAM event;
    DEV_BROADCAST_DEVICEINTERFACE_W record;
};

class NotifiedWindow {
public:
    NotifiedWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &NotifiedWindow::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KeyhiveUnloadWindow";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"notified", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~NotifiedWindow() { DestroyWindow(window_); }
    NotifiedWindow(const NotifiedWindow&) = delete;
    NotifiedWindow& operator=(const NotifiedWindow&) = delete;

    HWND handle() const { return window_; }

    std::vector<Received> received;
    // Runs inside the handler of the first device-change message.
    void (*onFirstMessage)(NotifiedWindow&) = nullptr;
    HMODULE library = nullptr;

    void pumpFor(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        for (;;) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= milliseconds) return;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
            dispatchPending();
        }
    }

    bool pumpUntilMessage(DWORD limit = ARRIVAL_LIMIT_MS) {
        const DWORD start = GetTickCount();
        while (received.empty()) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= limit) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, limit - elapsed, QS_ALLINPUT);
            dispatchPending();
        }
        return true;
    }

private:
    static void dispatchPending() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<NotifiedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_DEVICECHANGE &&
            (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE)) {
            Received entry = {};
            entry.event = wParam;
            std::memcpy(&entry.record, reinterpret_cast<const void*>(lParam), sizeof entry.record);
            self->received.push_back(entry);
            if (self->received.size() == 1 && self->onFirstMessage) self->onFirstMessage(*self);
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_;
};

// Waits, without handling anything, until another thread is blocked sending
// this thread a message.
bool waitForSentMessage(DWORD limit = ARRIVAL_LIMIT_MS) {
    const DWORD start = GetTickCount();
    while ((HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) == 0) {
        if (GetTickCount() - start >= limit) return false;
        Sleep(10);
    }
    return true;
}

enum class Moment {
    RightAfterRegistering,  // the watcher's thread may not have started yet
    WatcherPausing,         // between two looks at the service
    ArrivalHandled,         // the service's arrival came, the watcher pauses again
    WatcherHeldInItsSend,   // sending the arrival to this thread, which is not pumping
    InsideTheHandler,       // FreeLibrary from the handler of the watcher's message
};

struct Case {
    const char* what;
    bool serviceRuns;
    Moment moment;
};

const Case kCases[] = {
    {"right after registering", false, Moment::RightAfterRegistering},
    {"watcher pausing", false, Moment::WatcherPausing},
    {"arrival handled", true, Moment::ArrivalHandled},
    {"watcher held in its send", true, Moment::WatcherHeldInItsSend},
    {"inside the handler", true, Moment::InsideTheHandler},
};

// A round that hangs (in FreeLibrary, in the service's start or end, in the
// system) would otherwise hold the whole run until the runner's time-out and
// say nothing. The watchdog ends the program instead, naming the case, the
// round and the last step begun. It reports through the bare handle, not the
// C library: the hang may be a lock the C library needs.
class Watchdog {
public:
    static constexpr DWORD ROUND_LIMIT_MS = 30000;

    Watchdog() { thread_ = CreateThread(nullptr, 0, &Watchdog::watch, this, 0, nullptr); }
    ~Watchdog() {
        SetEvent(done_);
        if (thread_ != nullptr) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
        }
        CloseHandle(done_);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void beginRound(const char* what, int round) {
        // The start first: a watchdog that saw the case before its start
        // would measure the first round from the machine's start.
        roundStart_ = GetTickCount();
        round_ = round;
        step_ = "round begins";
        what_ = what;
    }
    void step(const char* step) { step_ = step; }

private:
    static DWORD WINAPI watch(void* self) {
        Watchdog& dog = *static_cast<Watchdog*>(self);
        while (WaitForSingleObject(dog.done_, 250) == WAIT_TIMEOUT) {
            if (dog.what_ == nullptr || GetTickCount() - dog.roundStart_ <= ROUND_LIMIT_MS) continue;
            char text[512];
            const int length =
                wsprintfA(text, "hung: case \"%s\", round %d took over %lu ms; last step begun: \"%s\"\r\n", dog.what_,
                          dog.round_, static_cast<unsigned long>(ROUND_LIMIT_MS), const_cast<const char*>(dog.step_));
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
        return 0;
    }

    HANDLE done_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread_ = nullptr;
    const char* volatile what_ = nullptr;
    volatile int round_ = 0;
    volatile const char* volatile step_ = "";
    volatile DWORD roundStart_ = 0;
};

TEST(NotificationUnload, FreeLibraryWhileAWindowIsRegistered) {
    Watchdog watchdog;
    for (const Case& c : kCases) {
        for (int round = 0; round < 3; ++round) {
            watchdog.beginRound(c.what, round);
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            std::optional<StandInProcess> service;
            if (c.serviceRuns) {
                watchdog.step("starting the service");
                service.emplace();
                ASSERT_TRUE(service->running());
            }
            watchdog.step("creating the window");
            NotifiedWindow window;
            ASSERT_NE(window.handle(), nullptr);
            watchdog.step("LoadLibrary");
            window.library = LoadLibraryA(LIBRARY_COPY);
            ASSERT_NE(window.library, nullptr);
            auto registerNotification = reinterpret_cast<RegisterNotification>(
                reinterpret_cast<void*>(GetProcAddress(window.library, "_hidRegisterDeviceNotification@4")));
            ASSERT_NE(registerNotification, nullptr);
            watchdog.step("registering the window");
            registerNotification(window.handle());

            watchdog.step(c.moment == Moment::InsideTheHandler ? "waiting for the message, FreeLibrary in its handler"
                                                                : "reaching the moment of the unload");
            bool freed = false;
            switch (c.moment) {
                case Moment::RightAfterRegistering: break;
                case Moment::WatcherPausing: window.pumpFor(300); break;
                case Moment::ArrivalHandled:
                    ASSERT_TRUE(window.pumpUntilMessage());
                    window.pumpFor(100);
                    break;
                case Moment::WatcherHeldInItsSend:
                    ASSERT_TRUE(waitForSentMessage());
                    ASSERT_TRUE(window.received.empty());
                    break;
                case Moment::InsideTheHandler:
                    window.onFirstMessage = [](NotifiedWindow& self) {
                        EXPECT_TRUE(InSendMessage());
                        EXPECT_TRUE(FreeLibrary(self.library));
                        self.library = nullptr;
                    };
                    ASSERT_TRUE(window.pumpUntilMessage());
                    freed = true;
                    break;
            }
            const size_t beforeUnload = window.received.size();
            if (!freed) {
                watchdog.step("FreeLibrary");
                EXPECT_TRUE(FreeLibrary(window.library));
            }
            EXPECT_EQ(GetModuleHandleA(LIBRARY_COPY), nullptr);

            // The service's end would be a removal to a watcher still there.
            watchdog.step("handling messages after the unload");
            window.pumpFor(AFTER_UNLOAD_MS / 2);
            watchdog.step("ending the service");
            service.reset();
            watchdog.step("handling messages after the service's end");
            window.pumpFor(AFTER_UNLOAD_MS / 2);

            // Only a message that was already on its way when the library
            // went may still come, and then with its record intact.
            const size_t afterUnload = window.received.size() - beforeUnload;
            EXPECT_LE(afterUnload, c.moment == Moment::WatcherHeldInItsSend ? 1u : 0u);
            for (const Received& message : window.received) {
                EXPECT_EQ(message.event, static_cast<WPARAM>(DBT_DEVICEARRIVAL));
                EXPECT_EQ(message.record.dbcc_size, 32u);
                EXPECT_EQ(message.record.dbcc_devicetype, static_cast<DWORD>(DBT_DEVTYP_DEVICEINTERFACE));
            }
            watchdog.step("destroying the window");
        }
    }
}

// FreeLibrary at every moment of the watcher's start, a few microseconds
// apart: just after its thread has entered the library it makes its first
// timed wait, and the unload must neither wait for it forever nor leave it
// running.
TEST(NotificationUnload, FreeLibraryAsTheWatcherStarts) {
    constexpr int ROUNDS = 300;
    constexpr LONGLONG DELAY_STEP_US = 50;
    constexpr int DELAY_STEPS = 40;
    Watchdog watchdog;
    NotifiedWindow window;
    ASSERT_NE(window.handle(), nullptr);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int round = 0; round < ROUNDS; ++round) {
        watchdog.beginRound("watcher starting", round);
        SCOPED_TRACE("round " + std::to_string(round));
        watchdog.step("LoadLibrary");
        HMODULE library = LoadLibraryA(LIBRARY_COPY);
        ASSERT_NE(library, nullptr);
        auto registerNotification = reinterpret_cast<RegisterNotification>(
            reinterpret_cast<void*>(GetProcAddress(library, "_hidRegisterDeviceNotification@4")));
        ASSERT_NE(registerNotification, nullptr);
        watchdog.step("registering the window");
        registerNotification(window.handle());
        watchdog.step("waiting before the unload");
        LARGE_INTEGER start, now;
        QueryPerformanceCounter(&start);
        const LONGLONG delayUs = (round % DELAY_STEPS) * DELAY_STEP_US;
        do QueryPerformanceCounter(&now);
        while ((now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart < delayUs);
        watchdog.step("FreeLibrary");
        ASSERT_TRUE(FreeLibrary(library));
        ASSERT_EQ(GetModuleHandleA(LIBRARY_COPY), nullptr);
        watchdog.step("handling messages after the unload");
        window.pumpFor(5);
    }
    // A watcher left running would have run into unmapped code by then.
    window.pumpFor(AFTER_UNLOAD_MS);
}

}  // namespace
}  // namespace keyhive::test
