/*
 * Keeps at most one font handle from the backend; creating a font frees the previous one first.
 * points_ and face_ keep the last request even when creation fails or the font is released.
 */
#include "ui/framework/font.h"

#include "ui/framework/backend.h"

CFont::~CFont() { release(); }

bool CFont::createPointFont(int points, const std::string& face) {
    release();
    handle_ = ui::backend().createFont(points, face);
    points_ = points;
    face_ = face;
    return handle_ != nullptr;
}

void CFont::release() {
    if (handle_) ui::backend().deleteFont(handle_);
    handle_ = nullptr;
}
