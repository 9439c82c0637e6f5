#pragma once

// SETUPAPI.dll and HID.DLL, loaded on first use rather than imported: the
// library must load, and its session functions work, on a machine where
// either is missing. Each entry is null when its library or the function
// could not be found, and every caller checks the entries it needs.

#include <windows.h>
#include <setupapi.h>

namespace keyhive::platform::win32 {

// The platform's attributes record; its size field must read 12.
struct HidAttributes {
    ULONG size;
    USHORT vendorId;
    USHORT productId;
    USHORT versionNumber;
};
static_assert(sizeof(HidAttributes) == 12, "HID attributes record");

struct SystemLibraries {
    HDEVINFO(WINAPI* SetupDiGetClassDevsA)(const GUID*, PCSTR, HWND, DWORD) = nullptr;
    BOOL(WINAPI* SetupDiEnumDeviceInterfaces)
    (HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD, PSP_DEVICE_INTERFACE_DATA) = nullptr;
    BOOL(WINAPI* SetupDiGetDeviceInterfaceDetailA)
    (HDEVINFO, PSP_DEVICE_INTERFACE_DATA, void*, DWORD, PDWORD, PSP_DEVINFO_DATA) = nullptr;
    BOOL(WINAPI* SetupDiDestroyDeviceInfoList)(HDEVINFO) = nullptr;

    void(WINAPI* HidD_GetHidGuid)(GUID*) = nullptr;
    BOOLEAN(WINAPI* HidD_GetAttributes)(HANDLE, HidAttributes*) = nullptr;
    BOOLEAN(WINAPI* HidD_GetManufacturerString)(HANDLE, void*, ULONG) = nullptr;
    BOOLEAN(WINAPI* HidD_GetProductString)(HANDLE, void*, ULONG) = nullptr;
    BOOLEAN(WINAPI* HidD_GetSerialNumberString)(HANDLE, void*, ULONG) = nullptr;
    BOOLEAN(WINAPI* HidD_GetIndexedString)(HANDLE, ULONG, void*, ULONG) = nullptr;
    BOOLEAN(WINAPI* HidD_GetFeature)(HANDLE, void*, ULONG) = nullptr;
    BOOLEAN(WINAPI* HidD_SetNumInputBuffers)(HANDLE, ULONG) = nullptr;

    bool hasSetupApi() const {
        return SetupDiGetClassDevsA && SetupDiEnumDeviceInterfaces && SetupDiGetDeviceInterfaceDetailA &&
               SetupDiDestroyDeviceInfoList;
    }
};

// Resolved once, on the first call from any thread. The two libraries stay
// loaded for the life of the process: freeing them would have to happen in
// the unload path, where the loader forbids it.
const SystemLibraries& systemLibraries();

}  // namespace keyhive::platform::win32
