#include "platform/win32/service_block.h"

#include <windows.h>

#include <cstring>

#include "constants.h"

namespace keyhive::platform::win32 {

bool readServiceBlock(SharedDeviceIdentity& identity) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, reinterpret_cast<const wchar_t*>(SERVICE_BLOCK_NAME));
    if (mapping == nullptr) return false;
    // A block shorter than the record cannot be mapped at the record's size.
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof identity);
    CloseHandle(mapping);
    if (view == nullptr) return false;
    // The service may rewrite the block at any time: one copy, then only the
    // copy is used.
    std::memcpy(&identity, view, sizeof identity);
    UnmapViewOfFile(view);
    return true;
}

}  // namespace keyhive::platform::win32
