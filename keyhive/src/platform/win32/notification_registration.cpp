/*
 * Wrappers over Win32 calls. The first checks whether the service's named shared-memory block
 * exists by opening it read-only and closing the handle at once. The others register and
 * unregister a window for device-interface messages of one class.
 */
#include "platform/win32/notification_registration.h"

#include <dbt.h>

#include "constants.h"

namespace keyhive::platform::win32 {

// Checks the filter layout at compile time, since its size is what dbcc_size reports to the
// system.
static_assert(sizeof(DEV_BROADCAST_DEVICEINTERFACE_A) == 32, "registration filter layout");

bool serviceBlockExists() {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, reinterpret_cast<const wchar_t*>(SERVICE_BLOCK_NAME));
    if (mapping == nullptr) return false;
    CloseHandle(mapping);
    return true;
}

HDEVNOTIFY registerHidNotifications(HWND window, const GUID& hidClass) {
    DEV_BROADCAST_DEVICEINTERFACE_A filter = {};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = hidClass;
    return RegisterDeviceNotificationA(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
}

bool unregisterHidNotifications(HDEVNOTIFY registration) { return UnregisterDeviceNotification(registration) != FALSE; }

}  // namespace keyhive::platform::win32
