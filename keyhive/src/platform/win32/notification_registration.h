#pragma once

#include <windows.h>

namespace keyhive::platform::win32 {

// The device service runs exactly while its identity block exists by name.
bool serviceBlockExists();

// The window's device-interface notifications for the class `hidClass`.
HDEVNOTIFY registerHidNotifications(HWND window, const GUID& hidClass);
bool unregisterHidNotifications(HDEVNOTIFY registration);

}  // namespace keyhive::platform::win32
