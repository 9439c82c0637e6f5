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

TEST(NotificationUnload, FreeLibraryWhileAWindowIsRegistered) {
    for (const Case& c : kCases) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            std::optional<StandInProcess> service;
            if (c.serviceRuns) {
                service.emplace();
                ASSERT_TRUE(service->running());
            }
            NotifiedWindow window;
            ASSERT_NE(window.handle(), nullptr);
            window.library = LoadLibraryA(LIBRARY_COPY);
            ASSERT_NE(window.library, nullptr);
            auto registerNotification = reinterpret_cast<RegisterNotification>(
                reinterpret_cast<void*>(GetProcAddress(window.library, "_hidRegisterDeviceNotification@4")));
            ASSERT_NE(registerNotification, nullptr);
            registerNotification(window.handle());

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
                EXPECT_TRUE(FreeLibrary(window.library));
            }
            EXPECT_EQ(GetModuleHandleA(LIBRARY_COPY), nullptr);

            // The service's end would be a removal to a watcher still there.
            window.pumpFor(AFTER_UNLOAD_MS / 2);
            service.reset();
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
        }
    }
}

}  // namespace
}  // namespace keyhive::test
