// The built library as a program gets it: through keyhive.dll's import
// library on Windows, with simulated devices attached by KEYHIVE_SIMULATE
// (set for this test program to "ticora,keyboard,unknown").

#include <gtest/gtest.h>

#include <set>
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

// The simulated keyboard keeps the ID it is given and reports it when asked.
TEST(LibraryTest, KeyboardReportsTheIdItWasGiven) {
    ASSERT_EQ(usbOpenByID(0x1000), 1);
    EXPECT_EQ(usbSetID(0x42), 1);
    uint8_t id = 0;
    EXPECT_EQ(usbRequestID(&id), 1);
    EXPECT_EQ(id, 0x42);
    usbClose();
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
            auto open = reinterpret_cast<int(__stdcall*)(uint32_t)>(
                reinterpret_cast<void*>(GetProcAddress(module, "_usbOpenByID@4")));
            auto connected = reinterpret_cast<int(__stdcall*)()>(
                reinterpret_cast<void*>(GetProcAddress(module, "_usbIsConnected@0")));
            ASSERT_NE(open, nullptr);
            ASSERT_NE(connected, nullptr);
            ASSERT_EQ(open(0x1000), 1) << settleMs << " ms, round " << round;
            ASSERT_EQ(connected(), 1);
            Sleep(settleMs);
            EXPECT_TRUE(FreeLibrary(module));
        }
    }
}

// The complete interface, by decorated name: 4 bytes per argument.
const std::set<std::string> kExports = {
    "_hidGetGUID@4", "_hidEnum@8", "_hidGetAttributes@16",
    "_hidGetManufacturerStringW@12", "_hidGetManufacturerStringA@12",
    "_hidGetProductStringW@12", "_hidGetProductStringA@12",
    "_hidGetSerialNumberStringW@12", "_hidGetSerialNumberStringA@12",
    "_hidGetIndexedStringW@16", "_hidGetIndexedStringA@16",
    "_hidGetFeature@12", "_hidSetNumInputBuffers@8",
    "_hidRegisterDeviceNotification@4", "_hidUnregisterDeviceNotification@4",
    "_usbIsConnected@0", "_usbOpen@0", "_usbOpenByID@4", "_usbOpenByName@4",
    "_usbOpenByNameSubstr@4", "_usbOpenByDevName@4", "_usbClose@0",
    "_usbReadMsg@8", "_usbWriteMsg@8", "_usbReadKeys@12", "_usbReadData@8",
    "_usbWriteData@8", "_usbWriteCmd@12", "_usbReadFeature@8",
    "_usbShiftLedOn@0", "_usbShiftLedOff@0", "_usbModeLedOn@0", "_usbModeLedOff@0",
    "_usbActiveLedOn@0", "_usbActiveLedOff@0", "_usbRepeatOn@0", "_usbRepeatOff@0",
    "_usbBreakOn@0", "_usbBreakOff@0", "_usbBell@0", "_usbClearDisplay@0",
    "_usbEcho@4", "_usbSetID@4", "_usbClearLine@4", "_usbSetBrightness@4",
    "_usbRequestID@4", "_usbSetLed@8", "_usbSetBackgroundColor@12",
    "_usbSetScrollArea@16", "_usbWriteString@20", "_usbWriteText@16",
    "_usbWriteImage@20", "_usbWriteBitmap@28", "_usbWriteKeyBitmap@16",
    "_usbSetKeyBackgroundColor@20", "_usbSetKeyBrightness@12",
};

// The names in the loaded DLL's export directory, and how many functions it
// exports at all (a function without a name would count only there).
std::set<std::string> exportedNames(HMODULE module, DWORD& functions) {
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::set<std::string> names;
    functions = 0;
    if (entry.VirtualAddress == 0) return names;
    const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) names.insert(reinterpret_cast<const char*>(base + nameOffsets[i]));
    functions = directory->NumberOfFunctions;
    return names;
}

TEST(LibraryTest, ExportsExactlyTheInterfaceUnderDecoratedNames) {
    ASSERT_EQ(kExports.size(), 56u);
    HMODULE module = GetModuleHandleA("keyhive.dll");
    ASSERT_NE(module, nullptr);
    DWORD functions = 0;
    EXPECT_EQ(exportedNames(module, functions), kExports);
    EXPECT_EQ(functions, kExports.size());
    for (const std::string& name : kExports) {
        EXPECT_NE(GetProcAddress(module, name.c_str()), nullptr) << name;
    }
    EXPECT_EQ(GetProcAddress(module, "usbOpenByID@4"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "usbOpenByID"), nullptr);
}
#endif

}  // namespace
