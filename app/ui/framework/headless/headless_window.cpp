/*
 * Keeps a dialog's controls as plain ControlState records, so tests can drive and inspect a dialog
 * without a real window. The constructor copies each control of the DialogLayout into controls_.
 * Every DialogPeer call then looks up its record by id, and at() aborts when the id is absent.
 * Setters change a record without notifying anyone. The user actions (click, type, paste,
 * pickComboItem, selectTab, selectRow, doubleClickRow, hover) update state first and then call the
 * CDialog's handlers through controlCommand or OnNotify, so those handlers already see the new
 * state. Device changes may arrive on another thread and are posted to the backend, to be run
 * later against whichever window then has the same serial.
 */
#include "ui/framework/headless/headless_window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "ui/framework/font.h"
#include "ui/framework/headless/headless_backend.h"
#include "ui/framework/subclassed_control.h"
#include "ui/framework/window_styles.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace ui::headless {

namespace {

// A flag for Notification::changed that marks a rewritten item text, as against LIST_CHANGED_STATE
// for a selection change.
constexpr uint32_t LIST_CHANGED_TEXT = 0x1u;

// The sorted combo box orders as the platform's word sort does: without
// regard to case, punctuation before digits before letters, and hyphens and
// apostrophes weighed only between names that are otherwise equal.
int sortWeight(char ch) {
    // Letters weigh 0x200 plus their lower-case code and digits weigh 0x100 plus their code, while
    // anything else keeps its code below 0x100. So 'A' and 'a' both give 0x261, '1' gives 0x131
    // and '-' gives 0x2d.
    const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(ch)));
    if (std::isalpha(c)) return 0x200 + c;
    if (std::isdigit(c)) return 0x100 + c;
    return c;
}

bool ignoredAtFirst(char ch) { return ch == '-' || ch == '\''; }

// Builds the weight sequence of a name, dropping hyphens and apostrophes unless withIgnored is
// set. The vectors then compare lexicographically, so a shorter prefix sorts first.
std::vector<int> sortKey(const std::string& text, bool withIgnored) {
    std::vector<int> key;
    for (const char ch : text)
        if (withIgnored || !ignoredAtFirst(ch)) key.push_back(sortWeight(ch));
    return key;
}

// A strict weak ordering for std::upper_bound. For example, "a-b" and "ab" tie on their first
// keys, then 0x2d against 0x262 in the second position puts "a-b" first.
bool sortsBefore(const std::string& a, const std::string& b) {
    const std::vector<int> first = sortKey(a, false);
    const std::vector<int> second = sortKey(b, false);
    if (first != second) return first < second;
    return sortKey(a, true) < sortKey(b, true);
}

// Matches NotificationRecipient::deliver. The record pointer is ignored and only the event type is
// queued.
void deliverDeviceChange(void* context, uint32_t eventType, const void*) {
    static_cast<HeadlessWindow*>(context)->queueDeviceChange(eventType);
}

#if defined(_WIN32)
const char* const MESSAGE_WINDOW_CLASS = "TicoraHeadlessDeviceMessages";

// The owning HeadlessWindow is read from GWLP_USERDATA. A device message that comes before
// createMessageWindow stores it finds null and is only acknowledged.
LRESULT CALLBACK messageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DEVICECHANGE) {
        if (auto* target = reinterpret_cast<HeadlessWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
            target->queueDeviceChange(static_cast<uint32_t>(wParam));
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The class is registered once per process by the static initializer. If registration failed,
// every call returns null and nativeHandle falls back to the recipient record.
HWND createMessageWindow(HeadlessWindow* owner) {
    static const ATOM registered = [] {
        WNDCLASSA c{};
        c.lpfnWndProc = messageWindowProcedure;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = MESSAGE_WINDOW_CLASS;
        return RegisterClassA(&c);
    }();
    if (!registered) return nullptr;
    // HWND_MESSAGE as the parent makes a message-only window: it is never shown but still receives
    // WM_DEVICECHANGE.
    HWND window = CreateWindowExA(0, MESSAGE_WINDOW_CLASS, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (window) SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return window;
}
#endif

bool isEdit(const ControlState& c) { return c.layout.kind == ControlKind::Edit; }

bool isAutoRadio(const ControlState& c) {
    // Only automatic radio buttons, picked out by the button-type bits, are rechecked within their
    // group on a click.
    return c.layout.kind == ControlKind::Button && (c.style & bs::TYPEMASK) == bs::AUTORADIOBUTTON;
}

// The device context of a headless control-colour query: what the field
// leaves in it is what the control paints with.
class HeadlessColours final : public ControlColours {
public:
    // face chooses which system colour and brush defaultBrush hands out: the face colour for
    // static-like controls, the window colour for editable fields.
    HeadlessColours(HeadlessBackend& backend, bool face) : backend_(backend), face_(face) {}

    // Resets both colours to the system ones as well as returning the brush. paint calls this only
    // when the handler gave no brush, which also drops any colours the handler set.
    void* defaultBrush() override {
        textColour = SYSTEM_TEXT_COLOUR;
        textBackground = face_ ? SYSTEM_FACE_COLOUR : SYSTEM_WINDOW_COLOUR;
        return backend_.systemBrush(face_);
    }
    void setTextColour(Colour colour) override { textColour = colour; }
    void setTextBackground(Colour colour) override { textBackground = colour; }
    void setTransparentBackground() override { textBackground.reset(); }

    Colour textColour = SYSTEM_TEXT_COLOUR;
    // An empty optional stands for a transparent text background.
    std::optional<Colour> textBackground = SYSTEM_WINDOW_COLOUR;

private:
    HeadlessBackend& backend_;
    bool face_;
};

}  // namespace

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, CDialog& dialog, const DialogLayout& layout,
                               DialogPeer* parent, unsigned serial)
    : backend_(backend),
      dialog_(dialog),
      layout_(layout),
      parent_(parent),
      serial_(serial),
      recipient_{deliverDeviceChange, this},
      caption_(layout.caption ? layout.caption : ""),
      clientSize_{dluToPixelsX(layout.cx), dluToPixelsY(layout.cy)} {
#if defined(_WIN32)
    // Created before the controls are copied. This is harmless, since the window procedure only
    // queues a posted task and touches no control.
    messageWindow_ = createMessageWindow(this);
#endif
    for (const ControlLayout& c : layout) {
        ControlState state;
        state.layout = c;
        state.text = c.text ? c.text : "";
        state.style = c.style;
        // A control starts enabled unless its layout style carries the disabled bit.
        state.enabled = (c.style & ws::DISABLED) == 0;
        // Only controls with the bitmap static type keep a resource id; every other control
        // records 0.
        state.bitmap = (c.style & ss::TYPEMASK) == ss::BITMAP ? c.resource : 0;
        controls_.push_back(state);
    }
}

HeadlessWindow::~HeadlessWindow() {
#if defined(_WIN32)
    // Destroying the message-only window ends any further device messages routed to this object.
    if (messageWindow_) DestroyWindow(static_cast<HWND>(messageWindow_));
#endif
}

void* HeadlessWindow::nativeHandle() const {
    // Hands out the message-only window when one exists. Otherwise it hands out the address of
    // recipient_, whose deliver/context pair routes back to queueDeviceChange.
    if (messageWindow_) return messageWindow_;
    return const_cast<NotificationRecipient*>(&recipient_);
}

void HeadlessWindow::queueDeviceChange(uint32_t eventType) {
    // The message may come on another thread: the handler runs when the pump
    // next runs, if the window still exists then. The broadcast record is
    // not kept; the handlers look at the event alone. Senders stop before
    // the window is destroyed, so only its serial and backend are read here.
    HeadlessBackend* backend = &backend_;
    const unsigned serial = serial_;
    // The lambda captures the backend pointer and the serial but not this, so it never
    // dereferences a window that may have been deleted before the task runs.
    backend->post([backend, serial, eventType] {
        if (HeadlessWindow* target = backend->windowBySerial(serial)) target->deviceChange(eventType);
    });
}

void HeadlessWindow::endDialog(int result) {
    // Only records the end and the result; the window stays alive until destroy is called.
    ended_ = true;
    result_ = result;
}

void HeadlessWindow::destroy() {
    // The dialog is told in two steps before the backend deletes this. Nothing may touch a member
    // after forget.
    dialog_.windowDestroying();
    dialog_.windowGone();
    backend_.forget(this);  // deletes this
}

// Requires every bit of the system-menu style to be set, not just any one of them.
bool HeadlessWindow::hasSystemMenu() const { return (layout_.style & ws::SYSMENU) == ws::SYSMENU; }

ControlState* HeadlessWindow::find(int id) {
    // CONTROL_NONE never matches, so any number of controls with that id (such as unnamed labels)
    // are never addressed. For duplicate ids, the first in layout order wins.
    if (id == CONTROL_NONE) return nullptr;
    for (ControlState& c : controls_)
        if (c.layout.id == id) return &c;
    return nullptr;
}

const ControlState* HeadlessWindow::find(int id) const { return const_cast<HeadlessWindow*>(this)->find(id); }

ControlState& HeadlessWindow::at(int id) {
    // Addressing a control the layout lacks is a fault of the program, which
    // the real platform would hide by doing nothing; a test must see it.
    ControlState* c = find(id);
    if (!c) std::abort();
    return *c;
}

// Shares at()'s abort, so reading a missing control also stops the test.
const ControlState& HeadlessWindow::control(int id) const { return const_cast<HeadlessWindow*>(this)->at(id); }

bool HeadlessWindow::hasControl(int id) const { return find(id) != nullptr; }

void HeadlessWindow::setText(int id, const std::string& text) {
    ControlState& c = at(id);
    // For a combo box this stored text is never read back, because text() reports the selected
    // item instead.
    c.text = text;
    if (!isEdit(c)) return;
    // Any earlier selection may point past the new text, so it is cleared to the default empty
    // one.
    c.textSelection = TextSelection{};
    // A single-line field reports text the program sets as a change; a
    // multi-line one does not.
    if ((c.style & es::MULTILINE) == 0) dialog_.controlCommand(id, code::EDIT_CHANGED);
}

std::string HeadlessWindow::text(int id) const {
    const ControlState& c = control(id);
    if (c.layout.kind == ControlKind::ComboBox)
        return c.selection >= 0 ? c.items[static_cast<size_t>(c.selection)] : std::string();
    return c.text;
}

void HeadlessWindow::enable(int id, bool enabled) { at(id).enabled = enabled; }
bool HeadlessWindow::isEnabled(int id) const { return control(id).enabled; }
// focus_ keeps the control's id; setFocus does not check that the control is enabled.
void HeadlessWindow::setFocus(int id) {
    ControlState& c = at(id);
    focus_ = c.layout.id;
    // The dialog manager selects the whole text of a field it moves to.
    if (isEdit(c)) c.textSelection = TextSelection{0, static_cast<int>(c.text.size())};
}

void HeadlessWindow::setFont(int id, const CFont& font) {
    ControlState& c = at(id);
    c.fontFace = font.face();
    c.fontPoints = font.points();
}

void HeadlessWindow::modifyStyle(int id, uint32_t remove, uint32_t add) {
    ControlState& c = at(id);
    // Bits in both remove and add end up set, since the add is applied after the removal.
    c.style = (c.style & ~remove) | add;
}

uint32_t HeadlessWindow::style(int id) const { return control(id).style; }

int HeadlessWindow::comboAdd(int id, const std::string& text) {
    ControlState& c = at(id);
    auto where = c.items.end();
    if (c.style & cbs::SORT)
        where = std::upper_bound(c.items.begin(), c.items.end(), text, sortsBefore);
    int index = static_cast<int>(where - c.items.begin());
    c.items.insert(where, text);
    // Keeps the same item selected. With selection 2, an insert at index 1 moves it to 3. A
    // selection of -1 never moves, because the index is at least 0.
    if (c.selection >= index) ++c.selection;
    return index;
}

void HeadlessWindow::comboReset(int id) {
    ControlState& c = at(id);
    c.items.clear();
    c.selection = -1;
}

void HeadlessWindow::comboSetSelection(int id, int index) {
    ControlState& c = at(id);
    // Any out-of-range index, -1 included, clears the selection. No COMBO_SELECTION_CHANGED
    // command is sent, unlike pickComboItem.
    c.selection = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
}

int HeadlessWindow::comboSelection(int id) const { return control(id).selection; }
int HeadlessWindow::comboCount(int id) const { return static_cast<int>(control(id).items.size()); }

std::string HeadlessWindow::comboItem(int id, int index) const {
    const ControlState& c = control(id);
    return index >= 0 && index < static_cast<int>(c.items.size()) ? c.items[static_cast<size_t>(index)]
                                                                   : std::string();
}

void HeadlessWindow::comboSetDroppedWidth(int id, int pixels) { at(id).droppedWidth = pixels; }

void HeadlessWindow::listInsertColumn(int id, int index, const ListColumn& column) {
    ControlState& c = at(id);
    // An index past the end appends the column; a negative one puts it first.
    index = std::clamp(index, 0, static_cast<int>(c.columns.size()));
    c.columns.insert(c.columns.begin() + index, column);
    // Each row grows to the new column count with empty cells at its end. Existing cells keep
    // their positions.
    for (auto& r : c.rows) r.resize(c.columns.size());
}

void HeadlessWindow::listSetColumn(int id, int index, const std::string& heading, ColumnAlign align) {
    ControlState& c = at(id);
    if (index < 0 || index >= static_cast<int>(c.columns.size())) return;
    c.columns[static_cast<size_t>(index)].heading = heading;
    c.columns[static_cast<size_t>(index)].align = align;
}

int HeadlessWindow::listColumnCount(int id) const { return static_cast<int>(control(id).columns.size()); }

ListColumn HeadlessWindow::listColumn(int id, int index) const {
    const ControlState& c = control(id);
    return index >= 0 && index < static_cast<int>(c.columns.size()) ? c.columns[static_cast<size_t>(index)]
                                                                     : ListColumn{};
}

void HeadlessWindow::listSetColours(int id, Colour textBackground, Colour background) {
    ControlState& c = at(id);
    c.textBackground = textBackground;
    c.background = background;
}

void HeadlessWindow::listSetExtendedStyle(int id, uint32_t styles) { at(id).listExtendedStyle = styles; }

int HeadlessWindow::listClientWidth(int id) const {
    // The control's layout width in pixels, less a border on each side.
    return dluToPixelsX(control(id).layout.cx) - 2 * LIST_BORDER_PIXELS;
}

int HeadlessWindow::listInsertRow(int id, int row, const std::string& firstColumn) {
    ControlState& c = at(id);
    row = std::clamp(row, 0, static_cast<int>(c.rows.size()));
    // At least one cell is allocated even when the list has no columns yet, so cells[0] is always
    // valid.
    std::vector<std::string> cells(std::max<size_t>(c.columns.size(), 1));
    cells[0] = firstColumn;
    c.rows.insert(c.rows.begin() + row, cells);
    // selected is kept parallel to rows: one flag per row, at the same index.
    c.selected.insert(c.selected.begin() + row, false);
    return row;
}

void HeadlessWindow::listSetCell(int id, int row, int column, const std::string& text) {
    ControlState& c = at(id);
    // Writes to missing rows or to cells beyond the row's length are ignored, and nothing is
    // notified for them.
    if (row < 0 || row >= static_cast<int>(c.rows.size()) || column < 0) return;
    auto& cells = c.rows[static_cast<size_t>(row)];
    if (column >= static_cast<int>(cells.size())) return;
    cells[static_cast<size_t>(column)] = text;
    // The list reports a rewritten item as a change that is not a state change.
    if (column == 0) {
        Notification n;
        n.code = code::LIST_ITEM_CHANGED;
        n.item = row;
        n.changed = LIST_CHANGED_TEXT;
        notify(id, n);
    }
}

std::string HeadlessWindow::listCell(int id, int row, int column) const {
    const ControlState& c = control(id);
    if (row < 0 || row >= static_cast<int>(c.rows.size())) return {};
    const auto& cells = c.rows[static_cast<size_t>(row)];
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)]
                                                                  : std::string();
}

void HeadlessWindow::listDeleteAll(int id) {
    ControlState& c = at(id);
    c.rows.clear();
    c.selected.clear();
    // Clears rows without sending any item-changed notification for the rows that were selected.
    c.selectionMark = -1;
}

int HeadlessWindow::listRowCount(int id) const { return static_cast<int>(control(id).rows.size()); }

void HeadlessWindow::listEnsureVisible(int id, int row, bool partialOk) {
    ControlState& c = at(id);
    // Only recorded, for a test to read back; nothing scrolls.
    c.ensuredVisible = row;
    c.ensuredPartialOk = partialOk;
}

void HeadlessWindow::changeSelection(ControlState& list, int row, bool selected) {
    if (row < 0 || row >= static_cast<int>(list.rows.size())) return;
    // Setting a row to the state it already has sends nothing, so handlers see only real
    // transitions.
    if (list.selected[static_cast<size_t>(row)] == selected) return;
    list.selected[static_cast<size_t>(row)] = selected;
    Notification n;
    n.code = code::LIST_ITEM_CHANGED;
    n.item = row;
    n.changed = LIST_CHANGED_STATE;
    n.newState = selected ? LIST_STATE_SELECTED : 0;
    n.oldState = selected ? 0 : LIST_STATE_SELECTED;
    notify(list.layout.id, n);
}

void HeadlessWindow::listSetSelected(int id, int row, bool selected) {
    ControlState& c = at(id);
    // In single-select mode every other row is cleared first, so the handlers receive the
    // deselections before the new selection.
    if (selected && (c.style & lvs::SINGLESEL)) {
        for (int other = 0; other < static_cast<int>(c.rows.size()); ++other)
            if (other != row) changeSelection(c, other, false);
    }
    changeSelection(c, row, selected);
}

int HeadlessWindow::listNextSelected(int id, int after) const {
    const ControlState& c = control(id);
    // after = -1 starts the search at row 0. The function returns -1 when no selected row follows.
    for (int row = std::max(after + 1, 0); row < static_cast<int>(c.selected.size()); ++row)
        if (c.selected[static_cast<size_t>(row)]) return row;
    return -1;
}

void HeadlessWindow::listSetSelectionMark(int id, int row) { at(id).selectionMark = row; }

int HeadlessWindow::listHitTest(int id, Point client) const {
    // Rows are one dialog-font line high below a header of the same height.
    const ControlState& c = control(id);
    const int line = DIALOG_BASE_Y + 4;
    if (client.y < line) return -1;
    // If line were 20, a y of 45 gives (45 - 20) / 20 = 1, the second row. Any y under 20 lands in
    // the header, and rows past the end give -1.
    int row = (client.y - line) / line;
    return row < static_cast<int>(c.rows.size()) ? row : -1;
}

void HeadlessWindow::tabInsert(int id, int index, const std::string& text) {
    ControlState& c = at(id);
    index = std::clamp(index, 0, static_cast<int>(c.tabs.size()));
    c.tabs.insert(c.tabs.begin() + index, text);
    // The first tab inserted becomes the selection. Inserting does not move an existing selection,
    // and no notification is sent.
    if (c.tab < 0) c.tab = 0;
}

int HeadlessWindow::tabSelection(int id) const { return control(id).tab; }

void HeadlessWindow::tabSetSelection(int id, int index) {
    ControlState& c = at(id);
    // Out-of-range indexes are ignored; this sets the selection quietly, unlike selectTab.
    if (index >= 0 && index < static_cast<int>(c.tabs.size())) c.tab = index;
}

void HeadlessWindow::progressSetRange(int id, int low, int high) {
    ControlState& c = at(id);
    c.low = low;
    c.high = high;
    // Taking max(low, high) keeps std::clamp's bounds ordered. With a reversed range such as
    // 10..5, every position becomes 10.
    c.position = std::clamp(c.position, low, std::max(low, high));
}

void HeadlessWindow::progressSetPosition(int id, int position) {
    ControlState& c = at(id);
    c.position = std::clamp(position, c.low, std::max(c.low, c.high));
}

// Steps past either end stop at the clamped range, for the same reason as progressSetPosition.
void HeadlessWindow::progressStep(int id, int delta) { progressSetPosition(id, at(id).position + delta); }
int HeadlessWindow::progressPosition(int id) const { return control(id).position; }

void HeadlessWindow::staticSetBitmap(int id, int resourceId) {
    ControlState& c = at(id);
    c.bitmap = (c.style & ss::TYPEMASK) == ss::BITMAP ? resourceId : 0;
}

void HeadlessWindow::staticShowBitmap(int id, void* bitmap) {
    ControlState& c = at(id);
    // The bitmap handle is mapped back to its resource id through the free function
    // bitmapResource. Non-bitmap statics record 0.
    c.bitmap = (c.style & ss::TYPEMASK) == ss::BITMAP ? bitmapResource(bitmap) : 0;
}

void HeadlessWindow::editSetReadOnly(int id, bool readOnly) {
    ControlState& c = at(id);
    c.style = readOnly ? c.style | es::READONLY : c.style & ~es::READONLY;
    // Repaints so the recorded colours follow the field's new read-only state.
    paint(id);
}

TextSelection HeadlessWindow::editSelection(int id) const { return control(id).textSelection; }

void HeadlessWindow::editSetSelection(int id, int start, int end) {
    ControlState& c = at(id);
    const int length = static_cast<int>(c.text.size());
    // As the platform does: -1 as the end means the end of the text.
    if (end < 0 || end > length) end = length;
    // The start is clamped but may still exceed the end, for example (3, 1). replaceSelection
    // orders the two itself.
    start = std::clamp(start, 0, length);
    c.textSelection = TextSelection{start, end};
}

void HeadlessWindow::checkRadioButton(int firstId, int lastId, int checkId) {
    for (ControlState& c : controls_)
        if (c.layout.id >= firstId && c.layout.id <= lastId) c.checked = c.layout.id == checkId;
}

bool HeadlessWindow::isChecked(int id) const { return control(id).checked; }

// Precondition: id belongs to a control in controls_, as click ensures through find. The search
// below has no end check.
void HeadlessWindow::checkInGroup(int id) {
    // A group runs from a control with the group style to the next one.
    size_t index = 0;
    while (controls_[index].layout.id != id) ++index;
    size_t first = index;
    while (first > 0 && (controls_[first].style & ws::GROUP) == 0) --first;
    size_t last = index + 1;
    while (last < controls_.size() && (controls_[last].style & ws::GROUP) == 0) ++last;
    for (size_t i = first; i < last; ++i)
        if (isAutoRadio(controls_[i])) controls_[i].checked = i == index;
}

void HeadlessWindow::replaceSelection(ControlState& field, const std::string& text) {
    const int low = std::min(field.textSelection.start, field.textSelection.end);
    const int high = std::max(field.textSelection.start, field.textSelection.end);
    // Example: "hello" with a selection of {3, 1} becomes "hXlo" when text is "X", and the caret
    // lands at 2.
    field.text.replace(static_cast<size_t>(low), static_cast<size_t>(high - low), text);
    const int caret = low + static_cast<int>(text.size());
    field.textSelection = TextSelection{caret, caret};
}

bool HeadlessWindow::type(int id, const std::string& keys) {
    ControlState* c = find(id);
    if (!c || !c->enabled || !isEdit(*c)) return false;
    for (const char key : keys) {
        const auto ch = static_cast<unsigned char>(key);
        // A handler returning false swallows the key before it reaches the text.
        if (c->handler && !c->handler->OnChar(ch)) continue;
        if (c->style & es::READONLY) continue;
        const std::string before = c->text;
        if (ch == '\b') {
            // A backspace with no selection first widens it one character to the left. At position
            // 0 nothing is deleted, and no change is reported.
            if (c->textSelection.start == c->textSelection.end && c->textSelection.start > 0) --c->textSelection.start;
            replaceSelection(*c, std::string());
        } else if (ch >= 0x20) {
            replaceSelection(*c, std::string(1, key));
        }
        // Compared per key, so each key that changes the text sends its own EDIT_CHANGED.
        if (c->text != before) dialog_.controlCommand(id, code::EDIT_CHANGED);
    }
    // Returns true even when every key was swallowed or the field is read-only; false means only
    // that the control was missing, disabled or not a field.
    return true;
}

bool HeadlessWindow::paste(int id, const std::string& text) {
    ControlState* c = find(id);
    // Unlike type, a read-only field makes paste fail outright.
    if (!c || !c->enabled || !isEdit(*c) || (c->style & es::READONLY)) return false;
    const std::string before = c->text;
    replaceSelection(*c, text);
    if (c->text != before) dialog_.controlCommand(id, code::EDIT_CHANGED);
    return true;
}

void HeadlessWindow::paint(int id) {
    ControlState& c = at(id);
    // Read-only and disabled fields ask as static texts do, for the face colour.
    const bool face = !isEdit(c) || (c.style & es::READONLY) || !c.enabled;
    HeadlessColours colours(backend_, face);
    // A handler may set the colours and return its own brush. A null return leaves the choice to
    // defaultBrush.
    void* brush = c.handler ? c.handler->OnCtlColor(colours) : nullptr;
    if (!brush) brush = colours.defaultBrush();
    ++c.paints;
    c.paintedTextColour = colours.textColour;
    c.paintedTextBackground = colours.textBackground;
    // The backend maps the brush back to its solid colour, so a test can check what would have
    // been filled.
    c.paintedBrushColour = backend_.solidBrushColour(brush);
}

std::vector<int> HeadlessWindow::tabOrder() const {
    std::vector<int> order;
    for (const ControlState& c : controls_)
        if ((c.style & ws::TABSTOP) && (c.style & ws::VISIBLE)) order.push_back(c.layout.id);
    return order;
}

void HeadlessWindow::focusFirstTabStop() {
    for (int id : tabOrder())
        if (isEnabled(id)) return setFocus(id);
}

int HeadlessWindow::controlIdOfWindow(uintptr_t window) const {
    for (const ControlState& c : controls_)
        if (c.layout.id != CONTROL_NONE && windowOfControl(c.layout.id) == window) return c.layout.id;
    // 0 means no control's window matched.
    return 0;
}

std::optional<std::string> HeadlessWindow::hover(int id) {
    const ControlState* c = find(id);
    if (!toolTips_ || !c) return std::nullopt;
    // As the platform's tool-tip control asks: for the tool added by the
    // control's window; or, as a disabled control leaves the pointer to the
    // dialog, for the control's area of the dialog, named by its id.
    const char* text = nullptr;
    Notification n;
    n.code = code::TOOLTIP_NEED_TEXT;
    // An enabled control is named by its window and a disabled one by its id, with toolIsWindow
    // telling the dialog which it is.
    n.toolIsWindow = c->enabled;
    n.tool = c->enabled ? windowOfControl(id) : static_cast<uintptr_t>(id);
    n.tipText = &text;
    intptr_t result = 0;
    // No tip unless the handler claims the notification and also sets text.
    if (!dialog_.OnNotify(static_cast<int>(n.tool), n, result) || !text) return std::nullopt;
    return std::string(text);
}

void HeadlessWindow::notify(int id, const Notification& notification) {
    intptr_t result = 0;
    // The handler's result is discarded here.
    dialog_.OnNotify(id, notification, result);
}

bool HeadlessWindow::click(int id) {
    ControlState* c = find(id);
    if (!c || !c->enabled || c->layout.kind != ControlKind::Button) return false;
    // The radio group is updated before BUTTON_CLICKED, so the handler reads the new checked
    // state.
    if (isAutoRadio(*c)) checkInGroup(id);
    dialog_.controlCommand(id, code::BUTTON_CLICKED);
    return true;
}

bool HeadlessWindow::pickComboItem(int id, int index) {
    ControlState* c = find(id);
    if (!c || !c->enabled || c->layout.kind != ControlKind::ComboBox) return false;
    if (index < 0 || index >= static_cast<int>(c->items.size())) return false;
    // The selection is set before the command is sent, so the handler sees the picked item.
    c->selection = index;
    dialog_.controlCommand(id, code::COMBO_SELECTION_CHANGED);
    return true;
}

bool HeadlessWindow::selectTab(int id, int index) {
    ControlState* c = find(id);
    if (!c || !c->enabled || c->layout.kind != ControlKind::Tab) return false;
    if (index < 0 || index >= static_cast<int>(c->tabs.size())) return false;
    c->tab = index;
    Notification n;
    n.code = code::TAB_SELECTION_CHANGED;
    // The notification carries only its code; the handler reads the new tab through tabSelection.
    notify(id, n);
    return true;
}

bool HeadlessWindow::selectRow(int id, int row) {
    ControlState* c = find(id);
    if (!c || !c->enabled || c->layout.kind != ControlKind::ListView) return false;
    if (row < 0 || row >= static_cast<int>(c->rows.size())) return false;
    Notification click;
    click.code = code::LIST_CLICK;
    click.item = row;
    // Any item-changed notifications from the selection precede LIST_CLICK, and the mark is set
    // before the click is reported.
    listSetSelected(id, row, true);
    c->selectionMark = row;
    notify(id, click);
    return true;
}

bool HeadlessWindow::doubleClickRow(int id, int row) {
    // A double click is reported only after a full successful single click on the same row.
    if (!selectRow(id, row)) return false;
    Notification n;
    n.code = code::LIST_DOUBLE_CLICK;
    n.item = row;
    notify(id, n);
    return true;
}

int HeadlessWindow::deviceChange(uint32_t eventType) { return dialog_.OnDeviceChange(eventType); }

bool HeadlessWindow::sysCommand(uint32_t command) { return dialog_.OnSysCommand(command); }

void HeadlessWindow::tickTimers() {
    // A handler may stop or start timers; each timer running at the start
    // gets one message if it still runs when its turn comes.
    std::vector<int> running;
    // A snapshot of the ids, since OnTimer may add or erase entries in timers_ while the loop
    // runs.
    for (const auto& t : timers_) running.push_back(t.first);
    for (int id : running)
        if (timers_.count(id)) dialog_.OnTimer(id);
}

std::vector<std::string> HeadlessWindow::headings(int listId) const {
    std::vector<std::string> out;
    for (const ListColumn& c : control(listId).columns) out.push_back(c.heading);
    return out;
}

std::vector<std::string> HeadlessWindow::row(int listId, int index) const {
    const ControlState& c = control(listId);
    // A row out of range gives an empty vector rather than aborting; only a missing control
    // aborts.
    return index >= 0 && index < static_cast<int>(c.rows.size()) ? c.rows[static_cast<size_t>(index)]
                                                                  : std::vector<std::string>{};
}

std::vector<std::vector<std::string>> HeadlessWindow::rows(int listId) const { return control(listId).rows; }

}  // namespace ui::headless
