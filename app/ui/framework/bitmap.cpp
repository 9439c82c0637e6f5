/*
 * Keeps at most one bitmap handle from the backend. loadBitmap frees the old handle before
 * loading, and a failed load leaves no handle and resourceId 0.
 */
#include "ui/framework/bitmap.h"

#include "ui/framework/backend.h"

CBitmap::~CBitmap() { release(); }

bool CBitmap::loadBitmap(int resourceId) {
    release();
    handle_ = ui::backend().loadBitmap(resourceId);
    resourceId_ = handle_ ? resourceId : 0;
    return handle_ != nullptr;
}

void CBitmap::release() {
    if (handle_) ui::backend().deleteBitmap(handle_);
    handle_ = nullptr;
    resourceId_ = 0;
}
