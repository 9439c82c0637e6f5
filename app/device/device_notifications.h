// Device arrival and removal messages to a window.
#pragma once

// The window's native handle in; the registration out, null when the
// platform gives none (the poll still finds the device then).
void* registerDeviceNotifications(void* window);
void unregisterDeviceNotifications(void* registration);
