#pragma once

#include "platform/platform.h"

namespace keyhive::platform::win32 {

// Walks the present HID device interfaces through SetupAPI and hands each
// interface's path to `visit`. False when the walk could not start (a
// library or function missing, no device set); true otherwise, also when
// the visitor stopped it or a detail record could not be enlarged.
bool walkHidInterfaces(PathVisitor visit, void* context);

}  // namespace keyhive::platform::win32
