/*
 * Dispatches waiting messages through the backend; when quit is taken, reposts it with code 0.
 */
#include "ui/framework/message_pump.h"

#include "ui/framework/backend.h"

namespace ui {

bool pumpPendingMessages() {
    Backend& b = backend();
    while (b.messagePending()) {
        if (!b.pumpMessage()) {
            b.postQuit(0);
            return false;
        }
    }
    return true;
}

}  // namespace ui
