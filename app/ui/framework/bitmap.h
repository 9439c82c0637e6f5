// A bitmap resource of the program, held by the window that shows it.
#pragma once

class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    bool loadBitmap(int resourceId);
    void release();

    void* handle() const { return handle_; }
    int resourceId() const { return resourceId_; }

private:
    void* handle_ = nullptr;
    int resourceId_ = 0;
};
