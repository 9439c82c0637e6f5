/*
 * Implements the backend in memory for tests. windows_ owns each window, and a rising serial names
 * it, because a handler may destroy its own window and leave a pointer to it dangling. runModal
 * and tickTimers therefore look the window up again by serial after every handler. Message boxes
 * and file dialogs take answers from script queues and record each call. Posted work waits in a
 * mutex-guarded queue that pumpMessage and runPosted drain one item at a time.
 */
#include "ui/framework/headless/headless_backend.h"

#include <algorithm>

#include "ui/framework/dialog.h"

namespace ui::headless {

namespace {

// The answer when nothing was scripted: OK for an OK box, No for Yes/No, Cancel for Yes/No/Cancel.
// The trailing return covers values outside the enum.
int defaultAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return ANSWER_OK;
    case MessageButtons::YesNo: return ANSWER_NO;
    case MessageButtons::YesNoCancel: return ANSWER_CANCEL;
    }
    return ANSWER_CANCEL;
}

struct HeadlessFont {
    int points;
    std::string face;
};

struct HeadlessBitmap {
    int resourceId;
};

}  // namespace

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    // Windows still open belong to dialogs that outlive the backend only in a
    // broken test; detach them so the dialogs do not reach freed memory.
    for (auto& w : windows_) w->dialog().windowGone();
}

// The serial comes from a counter that only rises, so a later window does not take a destroyed
// window's serial.
HeadlessWindow& HeadlessBackend::make(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) {
    windows_.push_back(std::make_unique<HeadlessWindow>(*this, dialog, layout, parent, nextSerial_++));
    return *windows_.back();
}

int HeadlessBackend::runModal(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) {
    // Recorded before the window exists, so modalRuns lists every run, even one that returns -1.
    modalRuns.push_back(layout.id);
    HeadlessWindow& window = make(dialog, layout, parent);
    const unsigned serial = window.serial();
    // As the dialog manager does: a handler that leaves the focus to it
    // gets the first control the Tab key would visit.
    if (dialog.windowCreated(window) && windowBySerial(serial) && !window.ended()) window.focusFirstTabStop();
    auto driver = modalDrivers_.find(layout.id);
    if (driver != modalDrivers_.end() && windowBySerial(serial) && !window.ended()) driver->second(window);
    // A dialog nobody closed is closed as the Escape key would, without its
    // handler: the test did not ask for more.
    if (!windowBySerial(serial)) return -1;
    const int result = window.ended() ? window.result() : ANSWER_CANCEL;
    // Destroyed in both cases, which removes it from windows_ through forget, so no window of a
    // modal run outlives runModal.
    window.destroy();
    return result;
}

bool HeadlessBackend::createModeless(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) {
    // Never reports failure here. OnInitDialog's answer is dropped, so no tab stop is focused,
    // unlike in runModal.
    dialog.windowCreated(make(dialog, layout, parent));
    return true;
}

int HeadlessBackend::messageBox(DialogPeer*, const std::string& text, const std::string& caption,
                                MessageButtons buttons) {
    // Starts with the default answer and scripted false; a queued answer replaces both.
    ShownMessage shown{text, caption, buttons, defaultAnswer(buttons), false};
    if (!answers_.empty()) {
        shown.answer = answers_.front();
        shown.scripted = true;
        answers_.pop_front();
    }
    messages.push_back(shown);
    return shown.answer;
}

std::optional<std::string> HeadlessBackend::fileDialog(DialogPeer*, const FileDialogRequest& request) {
    std::optional<std::string> answer;
    // With no queued answer the dialog counts as cancelled, returning nothing.
    if (!fileAnswers_.empty()) {
        answer = fileAnswers_.front();
        fileAnswers_.pop_front();
    }
    fileDialogs.push_back(ShownFileDialog{request, answer});
    return answer;
}

// Fonts, unlike brushes and bitmaps, are not counted.
void* HeadlessBackend::createFont(int points, const std::string& face) { return new HeadlessFont{points, face}; }

void HeadlessBackend::deleteFont(void* font) { delete static_cast<HeadlessFont*>(font); }

void* HeadlessBackend::createSolidBrush(Colour colour) {
    ++liveBrushes_;
    return new HeadlessBrush{colour};
}

void HeadlessBackend::deleteBrush(void* brush) {
    // The system's brushes are not the program's to delete; the platform
    // ignores such a request.
    if (!brush || brush == &windowBrush_ || brush == &faceBrush_) return;
    --liveBrushes_;
    delete static_cast<HeadlessBrush*>(brush);
}

std::optional<Colour> HeadlessBackend::solidBrushColour(void* brush) {
    if (!brush) return std::nullopt;
    // Any non-null handle is read as a HeadlessBrush. The system brushes are HeadlessBrush members
    // too, so they report their colours.
    return static_cast<HeadlessBrush*>(brush)->colour;
}

void* HeadlessBackend::loadBitmap(int resourceId) {
    // An id of zero or below gives no bitmap, so CBitmap::loadBitmap reports failure for it.
    if (resourceId <= 0) return nullptr;
    ++liveBitmaps_;
    return new HeadlessBitmap{resourceId};
}

void HeadlessBackend::deleteBitmap(void* bitmap) {
    if (!bitmap) return;
    --liveBitmaps_;
    delete static_cast<HeadlessBitmap*>(bitmap);
}

// 0 for a null handle, the same value CBitmap keeps when it holds nothing.
int bitmapResource(void* bitmap) { return bitmap ? static_cast<HeadlessBitmap*>(bitmap)->resourceId : 0; }

bool HeadlessBackend::messagePending() {
    // onPump runs before the check, so work or a quit queued from it is seen by this same call.
    if (onPump) onPump();
    std::lock_guard<std::mutex> lock(postedMutex_);
    return quitQueued_ || !posted_.empty();
}

bool HeadlessBackend::pumpMessage() {
    // A queued quit is taken ahead of any posted work, and only once.
    if (quitQueued_) {
        quitQueued_ = false;
        return false;
    }
    // The work is moved out under the lock and run after the lock is released, so the work may
    // call post itself without deadlocking on the mutex.
    std::function<void()> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // An empty queue counts as a message handled, not as a quit.
        if (posted_.empty()) return true;
        work = std::move(posted_.front());
        posted_.pop_front();
    }
    work();
    return true;
}

// Only records the exit code; it does not stop the pump, which postQuitForPump does.
void HeadlessBackend::postQuit(int exitCode) { quitPosted = exitCode; }

std::optional<std::string> HeadlessBackend::loadString(int id) {
    auto found = strings.find(id);
    if (found == strings.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> HeadlessBackend::searchPath(const std::string& fileName) {
    auto found = searchable.find(fileName);
    if (found == searchable.end()) return std::nullopt;
    return found->second;
}

std::optional<VersionBlock> HeadlessBackend::readVersionBlock(const std::string& path) {
    auto found = versionBlocks.find(path);
    if (found == versionBlocks.end()) return std::nullopt;
    return found->second;
}

// Answers are appended, so several calls queue in order, and each message box takes one.
void HeadlessBackend::answerMessages(std::initializer_list<int> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

void HeadlessBackend::answerFileDialog(std::optional<std::string> path) { fileAnswers_.push_back(std::move(path)); }

// One driver per layout id; a later call for the same id replaces the earlier one.
void HeadlessBackend::onModal(int layoutId, std::function<void(HeadlessWindow&)> drive) {
    modalDrivers_[layoutId] = std::move(drive);
}

void HeadlessBackend::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(work));
}

// The queue is checked again on each pass, so work posted by running work also runs in this call
// and is counted.
int HeadlessBackend::runPosted() {
    int ran = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> lock(postedMutex_);
            if (posted_.empty()) return ran;
            work = std::move(posted_.front());
            posted_.pop_front();
        }
        work();
        ++ran;
    }
}

// Linear search by dialog address; nullptr once the window has been forgotten.
HeadlessWindow* HeadlessBackend::window(const CDialog& dialog) const {
    for (const auto& w : windows_)
        if (&w->dialog() == &dialog) return w.get();
    return nullptr;
}

HeadlessWindow* HeadlessBackend::windowBySerial(unsigned serial) const {
    for (const auto& w : windows_)
        if (w->serial() == serial) return w.get();
    return nullptr;
}

std::vector<HeadlessWindow*> HeadlessBackend::windows() const {
    std::vector<HeadlessWindow*> out;
    for (const auto& w : windows_) out.push_back(w.get());
    return out;
}

// Serials are collected first because a timer handler may destroy windows and so change windows_
// mid-walk. Each serial is looked up again before its tick.
void HeadlessBackend::tickTimers() {
    std::vector<unsigned> serials;
    for (const auto& w : windows_) serials.push_back(w->serial());
    for (unsigned serial : serials)
        if (HeadlessWindow* w = windowBySerial(serial)) w->tickTimers();
}

void HeadlessBackend::forget(HeadlessWindow* window) {
    // Erasing the unique_ptr deletes the window, so the caller must not touch it afterwards.
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [window](const auto& w) { return w.get() == window; }),
                   windows_.end());
}

}  // namespace ui::headless
