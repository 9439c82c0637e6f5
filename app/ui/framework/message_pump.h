// Keeping the windows alive while a handler waits: dispatches every message
// that is waiting, then returns.
#pragma once

namespace ui {

// False when the quit message was taken; it has been posted again so the
// application still ends.
bool pumpPendingMessages();

}  // namespace ui
