#pragma once

#include "keyhive.h"
#include "platform/platform.h"

namespace keyhive {

// Looks once a second whether the device service runs and sends `recipient`
// an arrival when it appears and a removal when it goes, one per change. The
// service counts as absent at the start, so one that already runs is an
// arrival after the first second. Replaces a watcher that runs. False when no
// thread could be started.
bool startServiceWatcher(platform::HidBus& bus, KhWindow recipient);

// Ends the watcher, if one runs. No message of it starts after this returns;
// one being handled on another thread is waited for (at most
// SERVICE_WATCHER_STOP_MS).
void stopServiceWatcher();

// For FreeLibrary, with the loader lock held: stops every watcher thread
// there still is and waits until each has left the library's code, at most
// WATCHER_UNLOAD_WAIT_MS. One that cannot leave in time (typically because
// it is sending to a window of the unloading thread, which cannot take the
// message now) is terminated; what its message points to is left in place.
void unloadServiceWatchers();

constexpr uint32_t SERVICE_POLL_MS = 1000;
constexpr uint32_t SERVICE_WATCHER_STOP_MS = 5000;
constexpr uint32_t WATCHER_UNLOAD_WAIT_MS = 500;

}  // namespace keyhive
