#include "ui/framework/backend.h"

#include <cstdlib>

namespace ui {

namespace {
Backend* current = nullptr;
}

Backend& backend() {
    // A window made before a backend was chosen is a programming error that
    // no caller could recover from.
    if (!current) std::abort();
    return *current;
}

void setBackend(Backend* backend) { current = backend; }

}  // namespace ui
