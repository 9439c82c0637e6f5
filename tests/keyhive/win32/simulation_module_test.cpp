// keyhive.dll and the simulation module keyhive_sim.dll: the library holds
// no simulated device, and it takes the module only from its own folder and
// only when KEYHIVE_SIMULATE asks for it. The build puts both DLLs beside
// this program; the tests copy them where each case needs them.
//
// A module once loaded stays for the process, so the case that loads it
// comes last, and the cases before it first make sure it is not there yet.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "keyhive.h"
#include "module_folder.h"
#include "temporary_directory.h"

namespace keyhive::test {
namespace {

constexpr wchar_t MODULE_NAME[] = L"keyhive_sim.dll";

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool holds(const std::vector<char>& bytes, const std::string& pattern) {
    return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) != bytes.end();
}

// The text as UTF-16LE bytes, as a device's string lies in a binary.
std::string utf16(const std::string& text) {
    std::string bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// What every build of a simulated device leaves in a binary: the type names
// of the bus and of the devices' behaviour (the run-time type information of
// their classes), and the names the devices give themselves.
const std::vector<std::string> kSimulationMarks = {
    "N7keyhive3sim6SimBusE",
    "N7keyhive3sim15TicoraResponderE",
    "N7keyhive3sim17KeyboardResponderE",
    utf16("Ticora Timer"),
    utf16("Keyhive Keyboard"),
};

TEST(SimulationModule, ShippingLibraryHoldsNoSimulatedDevice) {
    const std::vector<char> library = fileBytes(besideThisProgram("keyhive.dll"));
    const std::vector<char> module = fileBytes(besideThisProgram("keyhive_sim.dll"));
    ASSERT_FALSE(library.empty()) << "keyhive.dll not found beside the test";
    ASSERT_FALSE(module.empty()) << "keyhive_sim.dll not found beside the test";
    for (size_t i = 0; i < kSimulationMarks.size(); ++i) {
        SCOPED_TRACE(i);
        // The module shows that the mark is there to be found.
        EXPECT_TRUE(holds(module, kSimulationMarks[i]));
        EXPECT_FALSE(holds(library, kSimulationMarks[i]));
    }
}

struct Found {
    uint32_t vendorId;
    uint32_t productId;
};

int KEYHIVE_CALL collect(KhHandle, const char*, uint32_t vendorId, uint32_t productId, uint32_t, uintptr_t user) {
    reinterpret_cast<std::vector<Found>*>(user)->push_back({vendorId & 0xFFFF, productId & 0xFFFF});
    return 0;
}

// keyhive.dll loaded by its full path; unloaded when it goes.
class Library {
public:
    explicit Library(const std::string& path) : module_(LoadLibraryW(wide(path).c_str())) {}
    ~Library() {
        if (module_) FreeLibrary(module_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return module_ != nullptr; }

    // The simulated Ticoras on the bus the library chose.
    int simulatedTimers() const {
        using Enumerate = int(KEYHIVE_CALL*)(HidEnumCallback, uintptr_t);
        auto enumerate = reinterpret_cast<Enumerate>(reinterpret_cast<void*>(GetProcAddress(module_, "_hidEnum@8")));
        if (enumerate == nullptr) return -1;
        std::vector<Found> found;
        enumerate(&collect, reinterpret_cast<uintptr_t>(&found));
        return static_cast<int>(std::count_if(found.begin(), found.end(), [](const Found& device) {
            return device.vendorId == KEYHIVE_VENDOR_ID && device.productId == 0x1014;
        }));
    }

private:
    HMODULE module_;
};

// Lower case: the loader may spell a folder differently from how it was given.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string moduleLoadedFrom() {
    HMODULE module = GetModuleHandleW(MODULE_NAME);
    if (module == nullptr) return std::string();
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    return lower(path);
}

void copyBesideTest(const char* file, const TemporaryDirectory& folder) {
    ASSERT_TRUE(CopyFileA(besideThisProgram(file).c_str(), folder.file(file).c_str(), FALSE)) << file;
}

// The current folder and PATH for one case, and back afterwards.
class SearchPath {
public:
    SearchPath(const TemporaryDirectory& current, const TemporaryDirectory& onPath) {
        GetCurrentDirectoryA(MAX_PATH, previousFolder_);
        DWORD length = GetEnvironmentVariableA("PATH", nullptr, 0);
        previousPath_.resize(length);
        if (length != 0) GetEnvironmentVariableA("PATH", &previousPath_[0], length);
        previousPath_.resize(previousPath_.empty() ? 0 : previousPath_.size() - 1);
        SetCurrentDirectoryA(current.path().string().c_str());
        SetEnvironmentVariableA("PATH", (onPath.path().string() + ";" + previousPath_).c_str());
    }
    ~SearchPath() {
        SetCurrentDirectoryA(previousFolder_);
        SetEnvironmentVariableA("PATH", previousPath_.c_str());
    }
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

private:
    char previousFolder_[MAX_PATH] = {};
    std::string previousPath_;
};

// The module lies in the current folder, in a folder on PATH and in this
// program's folder, but not beside the library: the library uses the real
// bus and loads none of them.
TEST(SimulationModule, ModuleElsewhereOnTheSearchPathIsNotLoaded) {
    ASSERT_EQ(GetModuleHandleW(MODULE_NAME), nullptr) << "the module was loaded before this case";
    TemporaryDirectory libraryFolder, currentFolder, pathFolder;
    copyBesideTest("keyhive.dll", libraryFolder);
    copyBesideTest("keyhive_sim.dll", currentFolder);
    copyBesideTest("keyhive_sim.dll", pathFolder);
    {
        SearchPath search(currentFolder, pathFolder);
        simulate("ticora");
        Library library(libraryFolder.file("keyhive.dll"));
        ASSERT_TRUE(library.loaded());
        EXPECT_EQ(library.simulatedTimers(), 0);
        EXPECT_EQ(moduleLoadedFrom(), "");
    }
    simulate("");
}

TEST(SimulationModule, WithoutTheVariableTheModuleBesideIsNotLoaded) {
    ASSERT_EQ(GetModuleHandleW(MODULE_NAME), nullptr) << "the module was loaded before this case";
    simulate("");
    Library library(besideThisProgram("keyhive.dll"));
    ASSERT_TRUE(library.loaded());
    EXPECT_EQ(library.simulatedTimers(), 0);
    EXPECT_EQ(moduleLoadedFrom(), "");
}

TEST(SimulationModule, ModuleBesideTheLibraryAttachesTheNamedDevices) {
    simulate("ticora");
    {
        Library library(besideThisProgram("keyhive.dll"));
        ASSERT_TRUE(library.loaded());
        EXPECT_EQ(library.simulatedTimers(), 1);
        EXPECT_EQ(moduleLoadedFrom(), lower(besideThisProgram("keyhive_sim.dll")));
    }
    simulate("");
}

}  // namespace
}  // namespace keyhive::test
