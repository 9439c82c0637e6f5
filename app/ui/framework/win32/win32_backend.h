// The real-window backend.
#pragma once

#include <windows.h>

#include "ui/framework/backend.h"

namespace ui::win32 {

// Every handle returned as void* is an HFONT, HBRUSH or HBITMAP the caller owns and frees with
// deleteFont, deleteBrush or deleteBitmap.
class Win32Backend final : public Backend {
public:
    // Registers the common-control window classes the dialog templates name.
    Win32Backend();

    int runModal(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) override;
    bool createModeless(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) override;
    int messageBox(DialogPeer* owner, const std::string& text, const std::string& caption,
                   MessageButtons buttons) override;
    std::optional<std::string> fileDialog(DialogPeer* owner, const FileDialogRequest& request) override;
    void* createFont(int points, const std::string& face) override;
    void deleteFont(void* font) override;
    int verticalScrollBarWidth() const override;
    void* createSolidBrush(Colour colour) override;
    void deleteBrush(void* brush) override;
    std::optional<Colour> solidBrushColour(void* brush) override;
    void* loadBitmap(int resourceId) override;
    void deleteBitmap(void* bitmap) override;
    bool messagePending() override;
    // Takes one message, waiting until one arrives; false once the quit message is taken or
    // retrieval fails.
    bool pumpMessage() override;
    void postQuit(int exitCode) override;
    std::optional<std::string> loadString(int id) override;
    std::optional<std::string> programFilePath() override;
    std::optional<std::string> searchPath(const std::string& fileName) override;
    // Nullopt when the file has no version resource or no translation entry.
    std::optional<VersionBlock> readVersionBlock(const std::string& path) override;
};

}  // namespace ui::win32
