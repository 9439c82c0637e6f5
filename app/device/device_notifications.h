// Device arrival and removal messages to a window.
#pragma once

// The window's native handle in (natively the window's recipient record);
// the registration out, null when the platform gives none: the window then
// still hears of the service's device, and the poll still finds the timer.
void* registerDeviceNotifications(void* window);
void unregisterDeviceNotifications(void* registration);
