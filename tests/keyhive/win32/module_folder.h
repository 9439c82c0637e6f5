// What the tests that load keyhive.dll themselves share: the folder of the
// test program, where the build puts keyhive.dll and keyhive_sim.dll, and the
// environment variable that asks the library for simulated devices.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

namespace keyhive::test {

inline std::string besideThisProgram(const char* file) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    directory.erase(directory.find_last_of("\\/") + 1);
    return directory + file;
}

// KEYHIVE_SIMULATE for libraries loaded from now on; "" removes it.
inline void simulate(const char* devices) {
    // The DLL's C runtime reads its own copy of the environment, which
    // _putenv updates; the process block is kept in step for good measure.
    const std::string setting = std::string("KEYHIVE_SIMULATE=") + devices;
    _putenv(setting.c_str());
    SetEnvironmentVariableA("KEYHIVE_SIMULATE", *devices ? devices : nullptr);
}

}  // namespace keyhive::test
