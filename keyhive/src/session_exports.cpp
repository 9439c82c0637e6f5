/*
 * C entry points over the device session. Open and close hold the recursive session lock, so
 * checking the open flag and acting on it cannot interleave.
 */
#include <mutex>

#include "constants.h"
#include "device_session.h"
#include "keyhive.h"

using namespace keyhive;

extern "C" {

int KEYHIVE_CALL usbIsConnected(void) { return deviceSession().open.load() ? 1 : 0; }

int KEYHIVE_CALL usbOpen(void) {
    std::lock_guard<std::recursive_mutex> lock(sessionLock());
    if (deviceSession().open.load()) return 0;
    return usbOpenByID(DEFAULT_PRODUCT_ID);
}

void KEYHIVE_CALL usbClose(void) {
    std::lock_guard<std::recursive_mutex> lock(sessionLock());
    closeSession();
}

}  // extern "C"
