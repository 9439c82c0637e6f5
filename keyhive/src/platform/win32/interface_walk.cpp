#include "platform/win32/interface_walk.h"

#include <cstdlib>

#include "platform/win32/system_libraries.h"

namespace keyhive::platform::win32 {

namespace {

// The detail record is a size field followed by the NUL-terminated path; the
// size field holds the size of the fixed part as 32-bit Windows lays it out
// (packed), not the size of the buffer.
constexpr DWORD DETAIL_FIXED_BYTES = 5;
constexpr DWORD DETAIL_START_BYTES = 256;
constexpr DWORD PATH_OFFSET = sizeof(DWORD);

static_assert(sizeof(SP_DEVICE_INTERFACE_DATA) == 28, "SetupAPI interface record");

class DetailRecord {
public:
    ~DetailRecord() { std::free(bytes_); }

    bool allocate(DWORD size) {
        std::free(bytes_);
        bytes_ = static_cast<char*>(std::malloc(size));
        size_ = bytes_ ? size : 0;
        if (bytes_) *reinterpret_cast<DWORD*>(bytes_) = DETAIL_FIXED_BYTES;
        return bytes_ != nullptr;
    }
    void* data() { return bytes_; }
    DWORD size() const { return size_; }
    const char* path() const { return bytes_ + PATH_OFFSET; }

private:
    char* bytes_ = nullptr;
    DWORD size_ = 0;
};

class DeviceSet {
public:
    DeviceSet(const SystemLibraries& api, HDEVINFO set) : api_(api), set_(set) {}
    ~DeviceSet() {
        if (valid()) api_.SetupDiDestroyDeviceInfoList(set_);
    }
    bool valid() const { return set_ != INVALID_HANDLE_VALUE && set_ != nullptr; }
    HDEVINFO get() const { return set_; }

private:
    const SystemLibraries& api_;
    HDEVINFO set_;
};

// Fills the record with one member's detail, enlarging it once when the path
// does not fit. The enlarged record is kept for the members that follow.
// False when this member has no detail; `outOfMemory` says the walk must end.
bool readDetail(const SystemLibraries& api, HDEVINFO set, SP_DEVICE_INTERFACE_DATA& member, DetailRecord& detail,
                bool& outOfMemory) {
    DWORD required = 0;
    if (api.SetupDiGetDeviceInterfaceDetailA(set, &member, detail.data(), detail.size(), &required, nullptr))
        return true;
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
    // A required size that does not even cover the fixed part would make the
    // path read run past the record.
    if (required <= PATH_OFFSET || !detail.allocate(required)) {
        outOfMemory = required > PATH_OFFSET;
        return false;
    }
    return api.SetupDiGetDeviceInterfaceDetailA(set, &member, detail.data(), detail.size(), nullptr, nullptr) != FALSE;
}

}  // namespace

bool walkHidInterfaces(PathVisitor visit, void* context) {
    const SystemLibraries& api = systemLibraries();
    // hidEnum needs the attributes of every device it offers; without them
    // the walk as a whole has failed.
    if (!api.hasSetupApi() || !api.HidD_GetHidGuid || !api.HidD_GetAttributes) return false;

    DetailRecord detail;
    if (!detail.allocate(DETAIL_START_BYTES)) return false;

    GUID hidGuid;
    api.HidD_GetHidGuid(&hidGuid);
    DeviceSet set(api, api.SetupDiGetClassDevsA(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!set.valid()) return false;

    for (DWORD index = 0;; ++index) {
        SP_DEVICE_INTERFACE_DATA member = {};
        member.cbSize = sizeof member;
        if (!api.SetupDiEnumDeviceInterfaces(set.get(), nullptr, &hidGuid, index, &member)) break;
        bool outOfMemory = false;
        if (!readDetail(api, set.get(), member, detail, outOfMemory)) {
            if (outOfMemory) break;
            continue;
        }
        if (!visit(context, detail.path())) break;
    }
    return true;
}

}  // namespace keyhive::platform::win32
