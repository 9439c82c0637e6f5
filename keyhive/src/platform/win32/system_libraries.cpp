/*
 * Builds the table of SetupAPI and HID.DLL entry points by loading each library by name and
 * looking up every function in it.
 */
#include "platform/win32/system_libraries.h"

namespace keyhive::platform::win32 {

namespace {

template <typename Function>
void resolve(HMODULE module, const char* name, Function& function) {
    // A library that failed to load leaves all its entries at their default null, so callers see
    // those functions as absent.
    if (module == nullptr) return;
    // GetProcAddress hands out a generic function pointer; the table knows
    // the real signature.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

SystemLibraries load() {
    SystemLibraries table;
    // The module handles are never freed here, so the resolved pointers stay usable for the rest
    // of the process.
    const HMODULE setupApi = LoadLibraryA("SETUPAPI.dll");
    resolve(setupApi, "SetupDiGetClassDevsA", table.SetupDiGetClassDevsA);
    resolve(setupApi, "SetupDiEnumDeviceInterfaces", table.SetupDiEnumDeviceInterfaces);
    resolve(setupApi, "SetupDiGetDeviceInterfaceDetailA", table.SetupDiGetDeviceInterfaceDetailA);
    resolve(setupApi, "SetupDiDestroyDeviceInfoList", table.SetupDiDestroyDeviceInfoList);

    const HMODULE hid = LoadLibraryA("HID.DLL");
    resolve(hid, "HidD_GetHidGuid", table.HidD_GetHidGuid);
    resolve(hid, "HidD_GetAttributes", table.HidD_GetAttributes);
    resolve(hid, "HidD_GetManufacturerString", table.HidD_GetManufacturerString);
    resolve(hid, "HidD_GetProductString", table.HidD_GetProductString);
    resolve(hid, "HidD_GetSerialNumberString", table.HidD_GetSerialNumberString);
    resolve(hid, "HidD_GetIndexedString", table.HidD_GetIndexedString);
    resolve(hid, "HidD_GetFeature", table.HidD_GetFeature);
    resolve(hid, "HidD_SetNumInputBuffers", table.HidD_SetNumInputBuffers);
    return table;
}

}  // namespace

const SystemLibraries& systemLibraries() {
    // Function-local static: C++11 initialises it once even under concurrent first calls, so every
    // caller shares one table.
    static const SystemLibraries table = load();
    return table;
}

}  // namespace keyhive::platform::win32
