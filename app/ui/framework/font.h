// A point-size font by face name, held by the window that shows it.
#pragma once

#include <string>

class CFont {
public:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    bool createPointFont(int points, const std::string& face);
    void release();

    void* handle() const { return handle_; }
    int points() const { return points_; }
    const std::string& face() const { return face_; }

private:
    void* handle_ = nullptr;
    int points_ = 0;
    std::string face_;
};
