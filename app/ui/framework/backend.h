// What the program needs of the platform beyond a single window: running
// dialogs, message boxes, file dialogs, fonts, the message pump and the
// version resources of files. One backend is in use at a time.
#pragma once

#include <optional>
#include <string>

#include "ui/framework/dialog_layout.h"
#include "ui/framework/file_dialog.h"
#include "ui/framework/geometry.h"
#include "ui/framework/message_box.h"
#include "ui/framework/version_block.h"

class CDialog;

namespace ui {

class DialogPeer;

class Backend {
public:
    virtual ~Backend() = default;

    // Both make the window and its controls and report its life to the
    // dialog (windowCreated, windowDestroying, windowGone), which runs the
    // handlers. A modal run returns the EndDialog result, or -1 when the
    // window could not be made.
    virtual int runModal(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) = 0;
    virtual bool createModeless(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) = 0;

    virtual int messageBox(DialogPeer* owner, const std::string& text, const std::string& caption,
                           MessageButtons buttons) = 0;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> fileDialog(DialogPeer* owner, const FileDialogRequest& request) = 0;

    virtual void* createFont(int points, const std::string& face) = 0;
    virtual void deleteFont(void* font) = 0;
    virtual int verticalScrollBarWidth() const = 0;

    // Brushes and bitmaps, held by whoever made them.
    virtual void* createSolidBrush(Colour colour) = 0;
    virtual void deleteBrush(void* brush) = 0;
    virtual std::optional<Colour> solidBrushColour(void* brush) = 0;
    // nullptr when the program holds no such bitmap.
    virtual void* loadBitmap(int resourceId) = 0;
    virtual void deleteBitmap(void* bitmap) = 0;

    // Message pump of the user-interface thread.
    virtual bool messagePending() = 0;
    // Handles one message; false when it was the quit message.
    virtual bool pumpMessage() = 0;
    virtual void postQuit(int exitCode) = 0;

    // A string resource of the program.
    virtual std::optional<std::string> loadString(int id) = 0;

    // Version resources, read at run time.
    virtual std::optional<std::string> programFilePath() = 0;
    virtual std::optional<std::string> searchPath(const std::string& fileName) = 0;
    virtual std::optional<VersionBlock> readVersionBlock(const std::string& path) = 0;
};

Backend& backend();
// The program and each test choose theirs before the first window.
void setBackend(Backend* backend);

}  // namespace ui
