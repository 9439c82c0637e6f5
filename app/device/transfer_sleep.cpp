#include "device/transfer_sleep.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <chrono>
#include <thread>
#endif

void sleepMilliseconds(unsigned milliseconds) {
#if defined(_WIN32)
    // The thread library's sleep rounds through its own timer; the pacing
    // is in whole milliseconds anyway.
    Sleep(milliseconds);
#else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
#endif
}
