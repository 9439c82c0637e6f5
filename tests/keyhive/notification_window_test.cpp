// Device-change messages to a real window under wine, with the stand-in
// service as a process of its own. Run twice: with HID.DLL, and with it
// hidden from the loader (KEYHIVE_TEST_EXPECT_NO_HID set), where the
// registration fails but the service's messages still come.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "keyhive.h"
#include "service_stand_in_process.h"

namespace keyhive::test {
namespace {

// Longer than one polling pass of the watcher: a second message for the
// same change would have come by then.
constexpr DWORD QUIET_SPELL_MS = 2500;
constexpr DWORD ARRIVAL_LIMIT_MS = 10000;

struct Received {
    WPARAM event;
    DEV_BROADCAST_DEVICEINTERFACE_W record;
    bool onWindowThread;
    bool beforeUnregisterReturned;
};

class NotifiedWindow {
public:
    NotifiedWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &NotifiedWindow::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KeyhiveNotifiedWindow";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"notified", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        thread_ = GetCurrentThreadId();
    }
    ~NotifiedWindow() { DestroyWindow(window_); }

    HWND handle() const { return window_; }

    // Runs inside the handler of each device-change message.
    void (*onMessage)(NotifiedWindow&, WPARAM) = nullptr;
    KhDevNotify registration = nullptr;
    bool unregisterReturned = false;

    std::vector<Received> received;

    size_t count(WPARAM event) const {
        size_t n = 0;
        for (const Received& message : received) n += message.event == event;
        return n;
    }

    // Handles this thread's messages for `milliseconds`.
    void pumpFor(DWORD milliseconds) {
        const DWORD start = GetTickCount();
        for (;;) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= milliseconds) return;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
            dispatchPending();
        }
    }

    // Handles messages until `event` has come `n` times; false at the limit.
    bool pumpUntil(WPARAM event, size_t n, DWORD limit = ARRIVAL_LIMIT_MS) {
        const DWORD start = GetTickCount();
        while (count(event) < n) {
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
            entry.onWindowThread = GetCurrentThreadId() == self->thread_;
            entry.beforeUnregisterReturned = !self->unregisterReturned;
            self->received.push_back(entry);
            if (self->onMessage) self->onMessage(*self, wParam);
            return TRUE;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_;
    DWORD thread_;
};

bool hidExpected() { return std::getenv("KEYHIVE_TEST_EXPECT_NO_HID") == nullptr; }

class NotificationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(window_.handle(), nullptr);
        // The run without HID.DLL must really lack it.
        HMODULE hid = LoadLibraryA("hid.dll");
        ASSERT_EQ(hid != nullptr, hidExpected());
        if (hid) FreeLibrary(hid);
    }

    void TearDown() override {
        if (registered_) unregister();
    }

    void registerWindow() {
        window_.registration = hidRegisterDeviceNotification(window_.handle());
        registered_ = true;
        // Without HID.DLL the platform's registration fails; the watcher runs.
        EXPECT_EQ(window_.registration != nullptr, hidExpected());
    }

    int unregister() {
        const int result = hidUnregisterDeviceNotification(window_.registration);
        window_.unregisterReturned = true;
        registered_ = false;
        return result;
    }

    NotifiedWindow window_;
    bool registered_ = false;
};

TEST_F(NotificationWindowTest, OneArrivalWhenTheServiceStartsAndOneRemovalWhenItIsKilled) {
    registerWindow();
    StandInProcess service;
    ASSERT_TRUE(service.running());
    ASSERT_TRUE(window_.pumpUntil(DBT_DEVICEARRIVAL, 1));
    window_.pumpFor(QUIET_SPELL_MS);
    EXPECT_EQ(window_.count(DBT_DEVICEARRIVAL), 1u);
    EXPECT_EQ(window_.count(DBT_DEVICEREMOVECOMPLETE), 0u);

    service.kill();
    ASSERT_TRUE(window_.pumpUntil(DBT_DEVICEREMOVECOMPLETE, 1));
    window_.pumpFor(QUIET_SPELL_MS);
    ASSERT_EQ(window_.received.size(), 2u);

    // The HID interface class, even where HID.DLL could not say it.
    const GUID hidClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    for (const Received& message : window_.received) {
        EXPECT_TRUE(message.onWindowThread);
        EXPECT_EQ(message.record.dbcc_size, 32u);
        EXPECT_EQ(message.record.dbcc_devicetype, static_cast<DWORD>(DBT_DEVTYP_DEVICEINTERFACE));
        EXPECT_EQ(message.record.dbcc_reserved, 0u);
        EXPECT_TRUE(IsEqualGUID(message.record.dbcc_classguid, hidClass));
        EXPECT_EQ(message.record.dbcc_name[0], 0);
    }
}

TEST_F(NotificationWindowTest, ServiceRunningAtRegistrationIsAnArrival) {
    StandInProcess service;
    ASSERT_TRUE(service.running());
    registerWindow();
    ASSERT_TRUE(window_.pumpUntil(DBT_DEVICEARRIVAL, 1));
    service.quit();
    ASSERT_TRUE(window_.pumpUntil(DBT_DEVICEREMOVECOMPLETE, 1));
    EXPECT_EQ(window_.received.size(), 2u);
}

TEST_F(NotificationWindowTest, NothingAfterUnregistering) {
    registerWindow();
    StandInProcess service;
    ASSERT_TRUE(service.running());
    ASSERT_TRUE(window_.pumpUntil(DBT_DEVICEARRIVAL, 1));
    EXPECT_EQ(unregister(), hidExpected() ? 1 : 0);
    service.kill();
    StandInProcess again;
    ASSERT_TRUE(again.running());
    window_.pumpFor(QUIET_SPELL_MS);
    EXPECT_EQ(window_.received.size(), 1u);
}

// The window's thread is busy while the watcher sends; unregistering then
// must let that message through before it returns instead of stalling the
// watcher and leaving the message to arrive later.
TEST_F(NotificationWindowTest, MessageInFlightIsHandledBeforeUnregisteringReturns) {
    registerWindow();
    StandInProcess service;
    ASSERT_TRUE(service.running());
    Sleep(2500);  // not pumping: the watcher is held in its send
    unregister();
    window_.pumpFor(QUIET_SPELL_MS);
    ASSERT_EQ(window_.received.size(), 1u);
    EXPECT_TRUE(window_.received[0].beforeUnregisterReturned);
    EXPECT_EQ(window_.received[0].event, static_cast<WPARAM>(DBT_DEVICEARRIVAL));
}

TEST_F(NotificationWindowTest, UnregisteringInsideTheHandlerEndsTheMessages) {
    window_.onMessage = [](NotifiedWindow& window, WPARAM) {
        hidUnregisterDeviceNotification(window.registration);
        window.unregisterReturned = true;
    };
    registerWindow();
    registered_ = false;  // the handler unregisters
    StandInProcess service;
    ASSERT_TRUE(service.running());
    ASSERT_TRUE(window_.pumpUntil(DBT_DEVICEARRIVAL, 1));
    EXPECT_TRUE(window_.unregisterReturned);
    service.kill();
    window_.pumpFor(QUIET_SPELL_MS);
    EXPECT_EQ(window_.received.size(), 1u);
}

}  // namespace
}  // namespace keyhive::test
