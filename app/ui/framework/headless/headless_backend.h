// The in-memory backend for tests: windows are HeadlessWindows, message
// boxes and file dialogs are answered from a script and every one shown is
// recorded, modal dialogs are driven by a scripted handler, and posted work
// (device notifications from other threads) waits for the pump.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/backend.h"
#include "ui/framework/headless/headless_window.h"

namespace ui::headless {

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageButtons buttons;
    int answer;
    bool scripted;  // false: nobody had scripted an answer; the default was given
};

struct ShownFileDialog {
    FileDialogRequest request;
    std::optional<std::string> answer;
};

// Pixel metrics the in-memory windows report. Dialog units turn into pixels
// with the base units of the platform's 8-point dialog font.
constexpr int DIALOG_BASE_X = 6;
constexpr int DIALOG_BASE_Y = 13;
constexpr int LIST_BORDER_PIXELS = 2;
constexpr int SCROLL_BAR_WIDTH = 17;

inline int dluToPixelsX(int dlu) { return dlu * DIALOG_BASE_X / 4; }
inline int dluToPixelsY(int dlu) { return dlu * DIALOG_BASE_Y / 8; }

// Colours a control-colour query's default processing sets.
constexpr Colour SYSTEM_TEXT_COLOUR = rgb(0, 0, 0);
constexpr Colour SYSTEM_WINDOW_COLOUR = rgb(255, 255, 255);
constexpr Colour SYSTEM_FACE_COLOUR = rgb(212, 208, 200);

struct HeadlessBrush {
    Colour colour;
};

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // ---- Backend
    int runModal(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) override;
    bool createModeless(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) override;
    int messageBox(DialogPeer* owner, const std::string& text, const std::string& caption,
                   MessageButtons buttons) override;
    std::optional<std::string> fileDialog(DialogPeer* owner, const FileDialogRequest& request) override;
    void* createFont(int points, const std::string& face) override;
    void deleteFont(void* font) override;
    int verticalScrollBarWidth() const override { return SCROLL_BAR_WIDTH; }
    void* createSolidBrush(Colour colour) override;
    void deleteBrush(void* brush) override;
    std::optional<Colour> solidBrushColour(void* brush) override;
    void* loadBitmap(int resourceId) override;
    void deleteBitmap(void* bitmap) override;
    bool messagePending() override;
    bool pumpMessage() override;
    void postQuit(int exitCode) override;
    std::optional<std::string> loadString(int id) override;
    std::optional<std::string> programFilePath() override { return programPath; }
    std::optional<std::string> searchPath(const std::string& fileName) override;
    std::optional<VersionBlock> readVersionBlock(const std::string& path) override;

    // ---- the script
    void answerMessages(std::initializer_list<int> answers);
    void answerFileDialog(std::optional<std::string> path);
    void onModal(int layoutId, std::function<void(HeadlessWindow&)> drive);
    // Work for the pump, from any thread.
    void post(std::function<void()> work);
    // Runs what was posted so far; the count run.
    int runPosted();
    // The quit message taken by the pump (a user who closes everything).
    void postQuitForPump() { quitQueued_ = true; }
    // Called on every pass of the pump, after posted work ran.
    std::function<void()> onPump;

    // ---- what was shown
    std::vector<ShownMessage> messages;
    std::vector<ShownFileDialog> fileDialogs;
    std::vector<int> modalRuns;  // layout ids, in order
    int quitPosted = -1;

    // ---- version resources the program finds
    std::optional<std::string> programPath;
    std::map<std::string, std::string> searchable;  // file name -> path
    std::map<std::string, VersionBlock> versionBlocks;
    // string resources the program finds
    std::map<int, std::string> strings;

    // Brushes and bitmaps made and not yet deleted, for tests of who frees them.
    int liveBrushes() const { return liveBrushes_; }
    int liveBitmaps() const { return liveBitmaps_; }
    // What a control-colour query's default processing answers: the
    // system's window brush for an editable field, its face brush for a
    // read-only one or a static text.
    void* systemBrush(bool face) { return face ? &faceBrush_ : &windowBrush_; }

    HeadlessWindow* window(const CDialog& dialog) const;
    HeadlessWindow* windowBySerial(unsigned serial) const;
    std::vector<HeadlessWindow*> windows() const;
    // Timer messages to every window that runs timers.
    void tickTimers();

    // Called by HeadlessWindow::destroy.
    void forget(HeadlessWindow* window);

private:
    HeadlessWindow& make(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent);

    std::vector<std::unique_ptr<HeadlessWindow>> windows_;
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::map<int, std::function<void(HeadlessWindow&)>> modalDrivers_;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
    bool quitQueued_ = false;
    unsigned nextSerial_ = 1;
    int liveBrushes_ = 0;
    int liveBitmaps_ = 0;
    HeadlessBrush windowBrush_{SYSTEM_WINDOW_COLOUR};
    HeadlessBrush faceBrush_{SYSTEM_FACE_COLOUR};
};

// The resource a bitmap of this backend was loaded from.
int bitmapResource(void* bitmap);

}  // namespace ui::headless
