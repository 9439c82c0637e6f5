// The built library as a program gets it: through keyhive.dll's import
// library on Windows, with simulated devices attached by KEYHIVE_SIMULATE
// (set for this test program to "ticora,keyboard,unknown").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyhive.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

struct Found {
    uint32_t productId;
    std::string product;
};

int KEYHIVE_CALL collect(KhHandle device, const char*, uint32_t, uint32_t productId, uint32_t, uintptr_t user) {
    char product[1024] = {};
    hidGetProductStringA(device, product, sizeof product);
    reinterpret_cast<std::vector<Found>*>(user)->push_back({productId & 0xFFFF, product});
    return 0;
}

TEST(LibraryTest, EnvironmentAttachesTheNamedDevicesInOrder) {
    std::vector<Found> found;
    EXPECT_EQ(hidEnum(&collect, reinterpret_cast<uintptr_t>(&found)), 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].productId, 0x1014u);
    EXPECT_EQ(found[0].product, "Ticora Timer");
    EXPECT_EQ(found[1].productId, 0x1000u);
}

TEST(LibraryTest, TimerSessionWritesAndReadsItsFeatureReport) {
    ASSERT_EQ(usbOpenByID(0x1014), 1);
    const uint8_t message[64] = {0x86};
    EXPECT_EQ(usbWriteMsg(message, sizeof message), 1);
    uint8_t answer[64];
    uint32_t length = sizeof answer;
    EXPECT_EQ(usbReadFeature(answer, &length), 1);
    EXPECT_EQ(length, 64u);
    usbClose();
    EXPECT_EQ(usbIsConnected(), 0);
}

#if defined(_WIN32)
// A second copy of the DLL under another name loads as a module of its own,
// so FreeLibrary really unloads it, here with a session open: once right
// after the open (the reader may not have started yet) and once with the
// reader waiting for input. Unloading must neither hang nor crash, again and
// again.
TEST(LibraryTest, FreeLibraryWithASessionOpen) {
    for (DWORD settleMs : {0u, 50u}) {
        for (int round = 0; round < 10; ++round) {
            HMODULE module = LoadLibraryA("keyhive_unload.dll");
            ASSERT_NE(module, nullptr);
            auto open = reinterpret_cast<int(__stdcall*)(uint32_t)>(GetProcAddress(module, "_usbOpenByID@4"));
            auto connected = reinterpret_cast<int(__stdcall*)()>(GetProcAddress(module, "_usbIsConnected@0"));
            ASSERT_NE(open, nullptr);
            ASSERT_NE(connected, nullptr);
            ASSERT_EQ(open(0x1000), 1) << settleMs << " ms, round " << round;
            ASSERT_EQ(connected(), 1);
            Sleep(settleMs);
            EXPECT_TRUE(FreeLibrary(module));
        }
    }
}

TEST(LibraryTest, ExportsCarryTheirDecoratedNames) {
    HMODULE module = GetModuleHandleA("keyhive.dll");
    ASSERT_NE(module, nullptr);
    for (const char* name : {"_hidEnum@8", "_hidGetProductStringA@12", "_usbOpenByID@4", "_usbWriteMsg@8",
                             "_usbClose@0", "_usbReadKeys@12", "_usbWriteCmd@12"}) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    EXPECT_EQ(GetProcAddress(module, "usbOpenByID@4"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "usbOpenByID"), nullptr);
}
#endif

}  // namespace
