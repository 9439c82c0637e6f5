// keyhive.dll as another program loads it at run time: its export table,
// and loading and unloading it again and again, also with a session open
// over the simulated bus or the device service's pipe. The DLL, its .def
// file and the simulation module are copied next to this program.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "keyhive.h"
#include "module_folder.h"
#include "named_block.h"
#include "pipe_server.h"
#include "shared_device_identity.h"

namespace keyhive::test {
namespace {

// The names after EXPORTS, as the linker takes them: first word of each line.
std::set<std::string> namesInDefFile(const std::string& path) {
    std::ifstream in(path);
    std::set<std::string> names;
    bool inExports = false;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find(';'));
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "EXPORTS") {
            inExports = true;
        } else if (inExports) {
            names.insert(first);
        }
    }
    return names;
}

// The named exports as the loaded module's export directory lists them.
struct ExportTable {
    std::set<std::string> names;
    DWORD functionCount = 0;
};

ExportTable readExportTable(HMODULE module) {
    ExportTable table;
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) return table;
    const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    const auto* nameOffsets = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i)
        table.names.insert(reinterpret_cast<const char*>(base + nameOffsets[i]));
    table.functionCount = directory->NumberOfFunctions;
    return table;
}

// One load of the DLL; unloads it when it goes.
class LoadedLibrary {
public:
    LoadedLibrary() : module_(LoadLibraryA("keyhive.dll")) {}
    ~LoadedLibrary() { unload(); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    HMODULE module() const { return module_; }

    template <typename Function>
    Function get(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    bool unload() {
        if (!module_) return false;
        const bool freed = FreeLibrary(module_) != FALSE;
        module_ = nullptr;
        return freed;
    }

private:
    HMODULE module_;
};

using OpenById = int(__stdcall*)(uint32_t);
using IsConnected = int(__stdcall*)();
using WriteMsg = int(__stdcall*)(const void*, uint32_t);
using ReadKeys = int(__stdcall*)(void*, uint32_t*, uint32_t);

TEST(LibraryModule, ExportsExactlyTheDefFileNames) {
    const std::set<std::string> expected = namesInDefFile(besideThisProgram("keyhive.def"));
    ASSERT_FALSE(expected.empty()) << "keyhive.def not found beside the test";
    LoadedLibrary library;
    ASSERT_NE(library.module(), nullptr);
    const ExportTable table = readExportTable(library.module());
    EXPECT_EQ(table.names, expected);
    // No function is exported by ordinal alone.
    EXPECT_EQ(table.functionCount, expected.size());
    for (const std::string& name : expected)
        EXPECT_NE(GetProcAddress(library.module(), name.c_str()), nullptr) << name;
}

TEST(LibraryModule, LoadsAndUnloadsOverTheSimulatedBus) {
    struct Case {
        const char* what;
        bool openSession;
    } cases[] = {{"no session", false}, {"session open", true}};
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            // Each load picks its bus afresh.
            simulate("ticora");
            LoadedLibrary library;
            ASSERT_NE(library.module(), nullptr);
            if (c.openSession) {
                ASSERT_EQ(library.get<OpenById>("_usbOpenByID@4")(0x1014), 1);
                const uint8_t message[64] = {0x86};
                EXPECT_EQ(library.get<WriteMsg>("_usbWriteMsg@8")(message, sizeof message), 1);
                EXPECT_EQ(library.get<IsConnected>("_usbIsConnected@0")(), 1);
            }
            EXPECT_TRUE(library.unload());
            EXPECT_EQ(GetModuleHandleA("keyhive.dll"), nullptr);
        }
    }
    simulate("");
}

// The device service's names are shared by every test process of a run; the
// registration holds a ctest lock on them.
TEST(LibraryModule, UnloadsWithASessionOnTheServicePipe) {
    simulate("");
    SharedDeviceIdentity identity = {};
    identity.vendorId = KEYHIVE_VENDOR_ID;
    identity.productId = 0x1014;
    NamedBlock block(SERVICE_BLOCK_NAME, &identity, sizeof identity);
    ASSERT_TRUE(block.valid());

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PipeServer service(SERVICE_PIPE);
        ASSERT_TRUE(service.valid());
        LoadedLibrary library;
        ASSERT_NE(library.module(), nullptr);
        ASSERT_EQ(library.get<OpenById>("_usbOpenByID@4")(0x1014), 1);
        ASSERT_TRUE(service.accept());

        uint8_t message[64];
        for (int i = 0; i < 64; ++i) message[i] = static_cast<uint8_t>(0x80 + i);
        ASSERT_EQ(library.get<WriteMsg>("_usbWriteMsg@8")(message, sizeof message), 1);
        const std::vector<uint8_t> received = service.receive();
        ASSERT_EQ(received.size(), 65u);
        EXPECT_EQ(received[0], 0);
        EXPECT_EQ(std::vector<uint8_t>(received.begin() + 1, received.end()),
                  std::vector<uint8_t>(message, message + 64));

        // A 9-byte report of three data bytes.
        ASSERT_TRUE(service.send({0, 3, 'a', 'b', 'c', 'x', 'x', 'x', 'x'}));
        uint8_t keys[16] = {};
        uint32_t length = sizeof keys;
        ASSERT_EQ(library.get<ReadKeys>("_usbReadKeys@12")(keys, &length, 5000), 1);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(keys), length), "abc");

        // The reader is waiting for the next message while the DLL goes.
        EXPECT_TRUE(library.unload());
        EXPECT_EQ(GetModuleHandleA("keyhive.dll"), nullptr);
        EXPECT_TRUE(service.receive().empty());
    }
}

}  // namespace
}  // namespace keyhive::test
