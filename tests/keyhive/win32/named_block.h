/*
 * Creates a named, page-file-backed mapping of the given size, copies the bytes in through a view
 * that is released at once, and keeps only the mapping handle, so the block stays published under
 * its name for as long as the object lives. valid() is true only when both the mapping and the
 * copy succeeded.
 */
#pragma once

// A named shared memory block, as the device service publishes its device's
// identity in one.

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace keyhive::test {

constexpr wchar_t SERVICE_BLOCK_NAME[] = L"032fe4c1-868a-2b1d-cdd2-42324c5c5c2e";
constexpr char SERVICE_PIPE[] = "\\\\.\\pipe\\032fe4c1-868a-2b1d-cdd2-42324c5c5c2e-IO";

class NamedBlock {
public:
    NamedBlock(const wchar_t* name, const void* bytes, uint32_t size)
        : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name)) {
        if (mapping_ == nullptr) return;
        void* view = MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, size);
        if (view == nullptr) return;
        std::memcpy(view, bytes, size);
        UnmapViewOfFile(view);
        written_ = true;
    }
    ~NamedBlock() {
        if (mapping_) CloseHandle(mapping_);
    }
    NamedBlock(const NamedBlock&) = delete;
    NamedBlock& operator=(const NamedBlock&) = delete;

    bool valid() const { return written_; }

private:
    // Closed in the destructor even when mapping the view failed, so a half-made block never
    // outlives its object.
    HANDLE mapping_;
    bool written_ = false;
};

}  // namespace keyhive::test
