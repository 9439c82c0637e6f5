#include <windows.h>

#include <string>

#include "platform/simulation.h"

namespace keyhive::platform {

namespace {

// The folder of the module that holds this code (keyhive.dll), with its
// trailing backslash; empty when it cannot be had.
std::wstring ownFolder() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&simulatedBus), &self))
        return std::wstring();
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(self, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768) return std::wstring();
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

// Only the module beside the library counts: it is loaded by its full path,
// so neither the current folder nor PATH nor the program's folder can put
// another one in its place. The module stays loaded for the process: its bus
// must outlive every copy of the library that used it.
HidBus* simulatedBus(const char* deviceNames) {
    const std::wstring folder = ownFolder();
    if (folder.empty()) return nullptr;
    const std::wstring path = folder + SIMULATION_MODULE_NAME;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, 0);
    if (module == nullptr) return nullptr;
    using Entry = HidBus* (*)(const char*);
    auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, SIMULATION_ENTRY_NAME)));
    if (entry == nullptr) {
        FreeLibrary(module);
        return nullptr;
    }
    return entry(deviceNames);
}

}  // namespace keyhive::platform
