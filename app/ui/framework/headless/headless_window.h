// One dialog kept in memory: every control of its layout with the state a
// real window would show. The test side clicks, picks and selects as a user
// would; each action reaches the dialog's handlers as the platform's
// messages would.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/dialog.h"
#include "ui/framework/dialog_peer.h"

namespace ui::headless {

class HeadlessBackend;

struct ControlState {
    ControlLayout layout{};
    std::string text;
    uint32_t style = 0;
    bool enabled = true;
    std::string fontFace;
    int fontPoints = 0;
    // combo box
    std::vector<std::string> items;
    int selection = -1;
    int droppedWidth = 0;
    // list view
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> selected;
    int selectionMark = -1;
    int ensuredVisible = -1;
    bool ensuredPartialOk = false;
    Colour textBackground = 0;
    Colour background = 0;
    uint32_t listExtendedStyle = 0;
    // tab control
    std::vector<std::string> tabs;
    int tab = -1;
    // progress bar
    int low = 0, high = 100, position = 0;
    // picture
    int bitmap = 0;
    // edit field
    TextSelection textSelection;
    // radio button
    bool checked = false;
    // a control that takes its own messages
    CSubclassedControl* handler = nullptr;
    // how the control painted last: its text colour, its text background
    // (nothing when transparent) and the colour of the brush it filled with
    int paints = 0;
    Colour paintedTextColour = 0;
    std::optional<Colour> paintedTextBackground;
    std::optional<Colour> paintedBrushColour;
};

// What the headless window hands out as its native handle, laid out as the
// library's native notification recipient: the library calls
// deliver(context, event, record) on a thread of its own and waits for it.
struct NotificationRecipient {
    void (*deliver)(void* context, uint32_t event, const void* record);
    void* context;
};

class HeadlessWindow final : public DialogPeer {
public:
    HeadlessWindow(HeadlessBackend& backend, CDialog& dialog, const DialogLayout& layout,
                   DialogPeer* parent, unsigned serial);
    ~HeadlessWindow() override;
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // ---- DialogPeer
    void* nativeHandle() const override;
    void endDialog(int result) override;
    void destroy() override;
    void setCaption(const std::string& text) override { caption_ = text; }
    std::string caption() const override { return caption_; }
    Size clientSize() const override { return clientSize_; }
    void moveTo(Point screen) override { position_ = screen; }
    Point position() const override { return position_; }
    void setIcon(int resourceId) override { icon_ = resourceId; }
    bool hasSystemMenu() const override;
    void appendSystemMenuSeparator() override { systemMenu_.emplace_back(0, std::string()); }
    void appendSystemMenuItem(int command, const std::string& text) override {
        systemMenu_.emplace_back(command, text);
    }
    bool isMinimized() const override { return minimized_; }
    void drawIconCentred(int resourceId) override { drawnIcon_ = resourceId; }
    void setTimer(int timerId, unsigned intervalMs) override { timers_[timerId] = intervalMs; }
    void killTimer(int timerId) override { timers_.erase(timerId); }

    bool hasControl(int id) const override;
    void setText(int id, const std::string& text) override;
    std::string text(int id) const override;
    void enable(int id, bool enabled) override;
    bool isEnabled(int id) const override;
    void setFocus(int id) override;
    void setFont(int id, const CFont& font) override;
    void modifyStyle(int id, uint32_t remove, uint32_t add) override;
    uint32_t style(int id) const override;

    int comboAdd(int id, const std::string& text) override;
    void comboReset(int id) override;
    void comboSetSelection(int id, int index) override;
    int comboSelection(int id) const override;
    int comboCount(int id) const override;
    std::string comboItem(int id, int index) const override;
    void comboSetDroppedWidth(int id, int pixels) override;

    void listInsertColumn(int id, int index, const ListColumn& column) override;
    void listSetColumn(int id, int index, const std::string& heading, ColumnAlign align) override;
    int listColumnCount(int id) const override;
    ListColumn listColumn(int id, int index) const override;
    void listSetColours(int id, Colour textBackground, Colour background) override;
    void listSetExtendedStyle(int id, uint32_t styles) override;
    int listClientWidth(int id) const override;
    int listInsertRow(int id, int row, const std::string& firstColumn) override;
    void listSetCell(int id, int row, int column, const std::string& text) override;
    std::string listCell(int id, int row, int column) const override;
    void listDeleteAll(int id) override;
    int listRowCount(int id) const override;
    void listEnsureVisible(int id, int row, bool partialOk) override;
    void listSetSelected(int id, int row, bool selected) override;
    int listNextSelected(int id, int after) const override;
    void listSetSelectionMark(int id, int row) override;
    int listHitTest(int id, Point client) const override;

    void tabInsert(int id, int index, const std::string& text) override;
    int tabSelection(int id) const override;
    void tabSetSelection(int id, int index) override;

    void progressSetRange(int id, int low, int high) override;
    void progressSetPosition(int id, int position) override;
    void progressStep(int id, int delta) override;
    int progressPosition(int id) const override;

    void staticSetBitmap(int id, int resourceId) override;
    void staticShowBitmap(int id, void* bitmap) override;

    void editSetReadOnly(int id, bool readOnly) override;
    TextSelection editSelection(int id) const override;
    void editSetSelection(int id, int start, int end) override;

    void checkRadioButton(int firstId, int lastId, int checkId) override;
    bool isChecked(int id) const override;

    void invalidate(int id) override { paint(id); }
    void subclassControl(int id, CSubclassedControl* control) override { at(id).handler = control; }

    void enableToolTips(bool enable) override { toolTips_ = enable; }
    void setToolTipMaxWidth(int pixels) override { maxTipWidth_ = pixels; }
    int controlIdOfWindow(uintptr_t window) const override;
    // What the controls' windows are to tool-tip requests.
    static uintptr_t windowOfControl(int id) { return CONTROL_WINDOW_BASE + static_cast<uint16_t>(id); }

    // ---- the test's side: what a user does. Each returns false when the
    // control is missing or disabled, as a real click would then do nothing.
    bool click(int id);
    bool pickComboItem(int id, int index);
    bool selectTab(int id, int index);
    bool selectRow(int id, int row);
    bool doubleClickRow(int id, int row);
    // Characters typed into an edit field: each passes the field's own
    // handler first, then replaces the selection (backspace deletes), and
    // a change is reported. A read-only field takes none.
    bool type(int id, const std::string& keys);
    // Text put in by the field's context menu: no handler sees it.
    bool paste(int id, const std::string& text);
    // The control draws itself: a field answers the control-colour query
    // its parent reflects to it.
    void paint(int id);
    // Controls the Tab key visits, in order.
    std::vector<int> tabOrder() const;
    // The mouse rests on a control, enabled or not: the tip the dialog gives
    // for it, if any.
    std::optional<std::string> hover(int id);
    void focusFirstTabStop();
    int deviceChange(uint32_t eventType);
    bool sysCommand(uint32_t command);
    void setMinimized(bool minimized) { minimized_ = minimized; }
    void setClientSize(Size size) { clientSize_ = size; }
    // One timer message for each running timer.
    void tickTimers();

    // ---- what the test reads
    CDialog& dialog() const { return dialog_; }
    const DialogLayout& layout() const { return layout_; }
    unsigned serial() const { return serial_; }
    void queueDeviceChange(uint32_t eventType);
    HeadlessBackend& backend() const { return backend_; }
    bool ended() const { return ended_; }
    int result() const { return result_; }
    int focus() const { return focus_; }
    bool toolTipsEnabled() const { return toolTips_; }
    int maxTipWidth() const { return maxTipWidth_; }
    int icon() const { return icon_; }
    int drawnIcon() const { return drawnIcon_; }
    const std::map<int, unsigned>& timers() const { return timers_; }
    const std::vector<std::pair<int, std::string>>& systemMenu() const { return systemMenu_; }
    const ControlState& control(int id) const;
    const std::vector<ControlState>& controls() const { return controls_; }
    std::vector<std::string> headings(int listId) const;
    std::vector<std::string> row(int listId, int index) const;
    std::vector<std::vector<std::string>> rows(int listId) const;

private:
    ControlState* find(int id);
    const ControlState* find(int id) const;
    ControlState& at(int id);
    void notify(int id, const Notification& notification);
    void changeSelection(ControlState& list, int row, bool selected);
    void replaceSelection(ControlState& field, const std::string& text);
    void checkInGroup(int id);

    HeadlessBackend& backend_;
    CDialog& dialog_;
    const DialogLayout& layout_;
    DialogPeer* parent_;
    unsigned serial_;
    NotificationRecipient recipient_;
    // On Windows device messages are sent to a window handle: a hidden
    // message-only window stands in and passes them on.
    void* messageWindow_ = nullptr;
    std::vector<ControlState> controls_;
    std::string caption_;
    Size clientSize_{};
    Point position_{};
    int icon_ = 0;
    int drawnIcon_ = 0;
    bool minimized_ = false;
    bool ended_ = false;
    int result_ = 0;
    int focus_ = 0;
    std::map<int, unsigned> timers_;
    static constexpr uintptr_t CONTROL_WINDOW_BASE = 0x10000;
    bool toolTips_ = false;
    int maxTipWidth_ = -1;
    std::vector<std::pair<int, std::string>> systemMenu_;
};

}  // namespace ui::headless
