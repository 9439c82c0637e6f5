/*
 * Binds each Win32 dialog window to the program's CDialog. dialogProcedure creates a Win32Window
 * when WM_INITDIALOG arrives with the backend's Creation record, keeps it in DWLP_USER, turns
 * window messages into CDialog calls and deletes it at WM_NCDESTROY. Win32Window carries out the
 * dialog's control calls by messaging the child with the given id, caches the bitmaps and icons it
 * loads until it is destroyed, and owns the subclass records and the tool-tip window. A subclassed
 * control finds its record through a window property and reports its final message so the window
 * drops it.
 */
#include "ui/framework/win32/win32_window.h"

#include <commctrl.h>

#include <vector>

#include "ui/framework/font.h"
#include "ui/framework/subclassed_control.h"
#include "ui/framework/window_styles.h"

namespace ui::win32 {

namespace {

// The framework's portable constants are passed to Win32 unchanged in layouts, styles and
// notification codes, so each must equal its Win32 counterpart; a mismatch stops the build.
static_assert(ws::POPUP == WS_POPUP && ws::DISABLED == WS_DISABLED && ws::SYSMENU == WS_SYSMENU);
static_assert(ss::BITMAP == SS_BITMAP && ss::SUNKEN == SS_SUNKEN && ss::TYPEMASK == SS_TYPEMASK);
static_assert(cbs::SORT == CBS_SORT && lvs::SHOWSELALWAYS == LVS_SHOWSELALWAYS && pbs::SMOOTH == PBS_SMOOTH);
static_assert(lvsx::ONECLICKACTIVATE == LVS_EX_ONECLICKACTIVATE && wsx::APPWINDOW == WS_EX_APPWINDOW);
static_assert(code::LIST_ITEM_CHANGED == static_cast<int>(LVN_ITEMCHANGED) &&
              code::TAB_SELECTION_CHANGED == static_cast<int>(TCN_SELCHANGE));
static_assert(LIST_CHANGED_STATE == LVIF_STATE && LIST_STATE_SELECTED == LVIS_SELECTED);
static_assert(es::CENTER == ES_CENTER && es::MULTILINE == ES_MULTILINE && es::READONLY == ES_READONLY);
static_assert(bs::AUTORADIOBUTTON == BS_AUTORADIOBUTTON && bs::TYPEMASK == BS_TYPEMASK);
static_assert(code::EDIT_CHANGED == EN_CHANGE && code::BUTTON_CLICKED == BN_CLICKED &&
              code::COMBO_SELECTION_CHANGED == CBN_SELCHANGE);
static_assert(CONTROL_OK == IDOK && CONTROL_CANCEL == IDCANCEL);
static_assert(code::TOOLTIP_NEED_TEXT == static_cast<int>(TTN_NEEDTEXTA));

// Name of the window property that holds a control's Subclass record.
const char* const SUBCLASS_PROPERTY = "TicoraSubclass";

LRESULT CALLBACK subclassedProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* hook = static_cast<Win32Window::Subclass*>(GetPropA(control, SUBCLASS_PROPERTY));
    // Without a record the control gets only default processing.
    if (!hook) return DefWindowProcA(control, message, wParam, lParam);
    // Read before forgetSubclass is handed the control, so the final call needs nothing kept in
    // the hook.
    const WNDPROC original = hook->original;
    // Returning 0 without calling the original procedure is what swallows the character; a hook
    // whose object was detached passes every character on.
    if (message == WM_CHAR && hook->control && !hook->control->OnChar(static_cast<unsigned int>(wParam))) return 0;
    // WM_NCDESTROY is the last message a window receives: the original procedure is restored and
    // the property removed, then the message itself still goes to the original.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropA(control, SUBCLASS_PROPERTY);
        hook->window->forgetSubclass(control);
    }
    return CallWindowProcA(original, control, message, wParam, lParam);
}

// A control-colour query as the dialog procedure received it.
class Win32Colours final : public ControlColours {
public:
    // For the control-colour messages wParam is the control's device context and lParam its
    // window.
    Win32Colours(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
        : dialog_(dialog), message_(message), wParam_(wParam), lParam_(lParam) {}

    void* defaultBrush() override {
        // Default processing on the dialog prepares the context and answers the brush the system
        // would use.
        return reinterpret_cast<void*>(DefWindowProcA(dialog_, message_, wParam_, lParam_));
    }
    void setTextColour(Colour colour) override { SetTextColor(dc(), colour); }
    void setTextBackground(Colour colour) override {
        // OPAQUE is needed for the background colour to be drawn behind the text.
        SetBkMode(dc(), OPAQUE);
        SetBkColor(dc(), colour);
    }
    void setTransparentBackground() override { SetBkMode(dc(), TRANSPARENT); }

private:
    HDC dc() const { return reinterpret_cast<HDC>(wParam_); }

    HWND dialog_;
    UINT message_;
    WPARAM wParam_;
    LPARAM lParam_;
};

HINSTANCE programInstance() { return GetModuleHandleA(nullptr); }

std::string windowText(HWND window) {
    // The length can overstate the text, so the result is cut at the count GetWindowTextA reports;
    // an empty or failed read gives an empty string.
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    const int got = GetWindowTextA(window, buffer.data(), length + 1);
    return std::string(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

// Only centre is carried over; every other alignment is written as left.
int columnFormat(ColumnAlign align) { return align == ColumnAlign::Centre ? LVCFMT_CENTER : LVCFMT_LEFT; }

// List item changes carry row and old and new states; clicks and double-clicks from a list view
// carry row and point; every other code carries only the code, with item left at -1.
Notification notificationFrom(const NMHDR& header) {
    Notification n;
    n.code = static_cast<int>(header.code);
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        n.item = change.iItem;
        n.changed = change.uChanged;
        n.newState = change.uNewState;
        n.oldState = change.uOldState;
    } else if ((header.code == NM_CLICK || header.code == NM_DBLCLK) &&
               GetDlgCtrlID(header.hwndFrom) != 0) {
        // Click codes are shared by many controls, so the sender's class decides whether the
        // NMITEMACTIVATE layout applies.
        char name[32] = {};
        GetClassNameA(header.hwndFrom, name, sizeof name);
        if (lstrcmpiA(name, WC_LISTVIEWA) == 0) {
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            n.item = click.iItem;
            n.point = Point{click.ptAction.x, click.ptAction.y};
        }
    }
    return n;
}

}  // namespace

// Returning FALSE hands a message to default dialog processing; for a handled notification the
// answer goes in DWLP_MSGRESULT, since the return value only says it was handled.
INT_PTR CALLBACK dialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam is the Creation the backend passed to the Indirect call.
        const Creation& creation = *reinterpret_cast<const Creation*>(lParam);
        auto* window = new Win32Window(hwnd, *creation.dialog, *creation.layout);
        // Stored before prepareControls and windowCreated run, so messages sent during them
        // already reach this window.
        SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(window));
        window->prepareControls();
        // TRUE lets the system focus the first tab-stop control; FALSE leaves focus where
        // windowCreated put it.
        return creation.dialog->windowCreated(*window) ? TRUE : FALSE;
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG, or after WM_NCDESTROY cleared the slot, get
    // default processing.
    if (!window) return FALSE;
    CDialog& dialog = window->dialog();
    switch (message) {
    case WM_COMMAND:
        // LOWORD is the control or menu id, HIWORD the notification code.
        return dialog.controlCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        // Tool-tip requests use the NMTTDISPINFOA layout and are answered with text, so they are
        // handled apart.
        if (header.code == TTN_NEEDTEXTA) {
            auto& request = *reinterpret_cast<NMTTDISPINFOA*>(lParam);
            Notification n;
            n.code = code::TOOLTIP_NEED_TEXT;
            // idFrom is the tool's uId from enableToolTips: the control's window handle for window
            // tools, the control id for area tools.
            n.tool = header.idFrom;
            n.toolIsWindow = (request.uFlags & TTF_IDISHWND) != 0;
            const char* text = nullptr;
            n.tipText = &text;
            intptr_t result = 0;
            // The first argument is that raw uId as an int; for a window tool controlIdOfWindow
            // turns n.tool into the control's id.
            if (!dialog.OnNotify(static_cast<int>(header.idFrom), n, result)) return FALSE;
            // The handler's text lives in the dialog until the next request.
            if (text) {
                request.lpszText = const_cast<char*>(text);
                // A null hinst makes the tip read lpszText as a string rather than a resource id.
                request.hinst = nullptr;
            }
            SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
            return TRUE;
        }
        intptr_t result = 0;
        // Unhandled notifications return FALSE so the system gives its default answer.
        if (!dialog.OnNotify(static_cast<int>(header.idFrom), notificationFrom(header), result)) return FALSE;
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_TIMER:
        // wParam is the id given to setTimer.
        dialog.OnTimer(static_cast<int>(wParam));
        return TRUE;
    case WM_DEVICECHANGE:
        // wParam is the device event; the answer goes through DWLP_MSGRESULT.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, dialog.OnDeviceChange(static_cast<uint32_t>(wParam)));
        return TRUE;
    case WM_SYSCOMMAND:
        // FALSE lets default processing carry out system commands the dialog does not take, such
        // as move and close.
        return dialog.OnSysCommand(static_cast<uint32_t>(wParam)) ? TRUE : FALSE;
    case WM_PAINT:
        // When OnPaint declines, default dialog painting runs.
        return dialog.OnPaint() ? TRUE : FALSE;
    case WM_QUERYDRAGICON:
        // The icon shown while a minimised window without a class icon is dragged; null until
        // setIcon.
        return reinterpret_cast<INT_PTR>(window->bigIcon());
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
        // Reflected to the control's own object, which picks its colours.
        CSubclassedControl* control = window->subclassed(reinterpret_cast<HWND>(lParam));
        // lParam is the control's window; controls not hooked, or detached from their object, get
        // default colours.
        if (!control) return FALSE;
        Win32Colours colours(hwnd, message, wParam, lParam);
        // For these messages a dialog procedure returns the brush itself rather than through
        // DWLP_MSGRESULT; nullptr, read as FALSE, falls back to default processing.
        return reinterpret_cast<INT_PTR>(control->OnCtlColor(colours));
    }
    case WM_DESTROY:
        // The child controls still exist here, so the dialog can still read them.
        dialog.windowDestroying();
        return FALSE;
    case WM_NCDESTROY:
        // Runs after the children are gone; the slot is cleared before delete so no later message
        // reaches the freed window.
        dialog.windowGone();
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        delete window;
        return FALSE;
    default:
        return FALSE;
    }
}

// Keeps references to the dialog and layout, which must outlive this window; prepareControls reads
// the layout again.
Win32Window::Win32Window(HWND window, CDialog& dialog, const DialogLayout& layout)
    : window_(window), dialog_(dialog), layout_(layout) {}

Win32Window::~Win32Window() {
    // Controls that outlive this window (none should) keep their own procedure.
    for (auto& hooked : subclasses_) {
        SetWindowLongPtrA(hooked.first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hooked.second->original));
        RemovePropA(hooked.first, SUBCLASS_PROPERTY);
    }
    // The cached images are freed only here, after the children that showed them have been
    // destroyed.
    for (auto& b : bitmaps_) DeleteObject(b.second);
    for (auto& i : icons_) DestroyIcon(i.second);
}

// Runs once at WM_INITDIALOG, before the dialog's own setup: fixes tab stacking, then loads the
// images the layout names.
void Win32Window::prepareControls() {
    for (const ControlLayout& c : layout_) {
        // Controls on a tab's pages come later in the template, which puts
        // them beneath it; they must lie above it to be seen and clicked.
        if (c.kind == ControlKind::Tab && c.id != CONTROL_NONE)
            SetWindowPos(item(c.id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    for (const ControlLayout& c : layout_) {
        // Controls without a resource, or with id 0, are skipped.
        if (!c.resource || c.id == 0) continue;
        HWND control = nullptr;
        // Unnamed controls share an id; find the one at this place.
        for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // The layout's rectangle is in dialog units; MapDialogRect turns it into client
            // pixels, and the child's screen rectangle is mapped to the same client coordinates,
            // so controls sharing an id are told apart by their top-left corner.
            RECT placed = {c.x, c.y, c.x + c.cx, c.y + c.cy};
            MapDialogRect(window_, &placed);
            RECT actual;
            GetWindowRect(child, &actual);
            MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&actual), 2);
            // A template holds ids as 16 bits: the unnamed -1 comes back as 0xFFFF.
            if (static_cast<WORD>(GetDlgCtrlID(child)) == static_cast<WORD>(c.id) && actual.left == placed.left &&
                actual.top == placed.top) {
                control = child;
                break;
            }
        }
        // A control not found by id and corner is left without its image.
        if (!control) continue;
        // SS_TYPEMASK isolates the static type: icons load at the default size, bitmaps through
        // the cache.
        if ((c.style & SS_TYPEMASK) == SS_ICON) {
            if (HICON i = icon(c.resource, 0)) SendMessageA(control, STM_SETICON, reinterpret_cast<WPARAM>(i), 0);
        } else if ((c.style & SS_TYPEMASK) == SS_BITMAP) {
            if (HBITMAP b = bitmap(c.resource))
                SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b));
        }
    }
}

// Cached per resource id until the window is destroyed; a failed load is not cached, so the next
// call tries again, and null is returned.
HBITMAP Win32Window::bitmap(int resourceId) {
    auto found = bitmaps_.find(resourceId);
    if (found != bitmaps_.end()) return found->second;
    HBITMAP loaded = LoadBitmapA(programInstance(), MAKEINTRESOURCEA(resourceId));
    if (loaded) bitmaps_[resourceId] = loaded;
    return loaded;
}

HICON Win32Window::icon(int resourceId, int size) {
    auto key = std::make_pair(resourceId, size);
    auto found = icons_.find(key);
    if (found != icons_.end()) return found->second;
    // Size 0 uses LR_DEFAULTSIZE for the system's default icon size; any other size loads that
    // square, so one resource can be cached at several sizes.
    HICON loaded = static_cast<HICON>(LoadImageA(programInstance(), MAKEINTRESOURCEA(resourceId), IMAGE_ICON,
                                                 size, size, size ? 0 : LR_DEFAULTSIZE));
    if (loaded) icons_[key] = loaded;
    return loaded;
}

// EndDialog ends a modal dialog with this result; destroy is for modeless ones.
void Win32Window::endDialog(int result) { EndDialog(window_, result); }
void Win32Window::destroy() { DestroyWindow(window_); }
void Win32Window::setCaption(const std::string& text) { SetWindowTextA(window_, text.c_str()); }
std::string Win32Window::caption() const { return windowText(window_); }

Size Win32Window::clientSize() const {
    RECT r{};
    GetClientRect(window_, &r);
    return Size{r.right - r.left, r.bottom - r.top};
}

// Screen coordinates of the top-left corner; size and stacking stay as they are.
void Win32Window::moveTo(Point screen) {
    SetWindowPos(window_, HWND_TOP, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

Point Win32Window::position() const {
    RECT r{};
    GetWindowRect(window_, &r);
    return Point{r.left, r.top};
}

void Win32Window::setIcon(int resourceId) {
    bigIcon_ = icon(resourceId, 0);
    // The small icon uses the system's small-icon width; when it fails to load, the big one is
    // used for both.
    HICON small = icon(resourceId, GetSystemMetrics(SM_CXSMICON));
    SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small ? small : bigIcon_));
}

bool Win32Window::hasSystemMenu() const { return GetSystemMenu(window_, FALSE) != nullptr; }

// These two do nothing when the window has no system menu.
void Win32Window::appendSystemMenuSeparator() {
    if (HMENU menu = GetSystemMenu(window_, FALSE)) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
}

void Win32Window::appendSystemMenuItem(int command, const std::string& text) {
    if (HMENU menu = GetSystemMenu(window_, FALSE))
        AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(command), text.c_str());
}

bool Win32Window::isMinimized() const { return IsIconic(window_) != FALSE; }

// Calls BeginPaint, so it belongs in a WM_PAINT handler, typically while the window is minimised.
void Win32Window::drawIconCentred(int resourceId) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    // Lets default processing erase the background behind the icon.
    SendMessageA(window_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    RECT r{};
    GetClientRect(window_, &r);
    // Centres with halves rounded up: client width 37 and icon width 32 give (37 - 32 + 1) / 2 =
    // 3.
    const int x = (r.right - r.left - cx + 1) / 2;
    const int y = (r.bottom - r.top - cy + 1) / 2;
    if (HICON i = icon(resourceId, 0)) DrawIcon(dc, x, y, i);
    EndPaint(window_, &paint);
}

// WM_TIMER for this id reaches OnTimer through dialogProcedure every intervalMs; setting the same
// id again replaces its timer.
void Win32Window::setTimer(int timerId, unsigned intervalMs) {
    SetTimer(window_, static_cast<UINT_PTR>(timerId), intervalMs, nullptr);
}

void Win32Window::killTimer(int timerId) { KillTimer(window_, static_cast<UINT_PTR>(timerId)); }

bool Win32Window::hasControl(int id) const { return item(id) != nullptr; }
void Win32Window::setText(int id, const std::string& text) { SetDlgItemTextA(window_, id, text.c_str()); }
std::string Win32Window::text(int id) const { return windowText(item(id)); }
void Win32Window::enable(int id, bool enabled) { EnableWindow(item(id), enabled ? TRUE : FALSE); }
bool Win32Window::isEnabled(int id) const { return IsWindowEnabled(item(id)) != FALSE; }

// WM_NEXTDLGCTL with lParam TRUE takes wParam as the control to focus and updates the default
// button as well; an unknown id does nothing.
void Win32Window::setFocus(int id) {
    if (HWND control = item(id)) SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void Win32Window::setFont(int id, const CFont& font) {
    // TRUE redraws the control in the new font at once; the font must stay alive while the control
    // uses it.
    send(id, WM_SETFONT, reinterpret_cast<WPARAM>(font.handle()), TRUE);
}

// Removes then adds bits; when nothing changes the control is untouched, otherwise
// SWP_FRAMECHANGED makes the system redraw the frame so border changes show.
void Win32Window::modifyStyle(int id, uint32_t remove, uint32_t add) {
    HWND control = item(id);
    const LONG_PTR before = GetWindowLongPtrA(control, GWL_STYLE);
    const LONG_PTR after = (before & ~static_cast<LONG_PTR>(remove)) | static_cast<LONG_PTR>(add);
    if (after == before) return;
    SetWindowLongPtrA(control, GWL_STYLE, after);
    SetWindowPos(control, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

uint32_t Win32Window::style(int id) const { return static_cast<uint32_t>(GetWindowLongPtrA(item(id), GWL_STYLE)); }

int Win32Window::comboAdd(int id, const std::string& text) {
    // The result is the new item's index, its sorted place under CBS_SORT, or a negative error.
    return static_cast<int>(send(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}
void Win32Window::comboReset(int id) { send(id, CB_RESETCONTENT, 0, 0); }
void Win32Window::comboSetSelection(int id, int index) { send(id, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
// CB_ERR, -1, when nothing is selected.
int Win32Window::comboSelection(int id) const { return static_cast<int>(send(id, CB_GETCURSEL, 0, 0)); }
int Win32Window::comboCount(int id) const { return static_cast<int>(send(id, CB_GETCOUNT, 0, 0)); }

std::string Win32Window::comboItem(int id, int index) const {
    // A bad index gives CB_ERR and an empty string; the buffer holds the length plus a terminator.
    const LRESULT length = send(id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    send(id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data());
}

void Win32Window::comboSetDroppedWidth(int id, int pixels) { send(id, CB_SETDROPPEDWIDTH, pixels, 0); }

void Win32Window::listInsertColumn(int id, int index, const ListColumn& column) {
    LVCOLUMNA c{};
    // Setting iSubItem to the index ties the new column to that subitem.
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    c.fmt = columnFormat(column.align);
    c.cx = column.width;
    c.pszText = const_cast<char*>(column.heading.c_str());
    c.iSubItem = index;
    send(id, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
}

// Changes heading and alignment only; the width stays.
void Win32Window::listSetColumn(int id, int index, const std::string& heading, ColumnAlign align) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.fmt = columnFormat(align);
    c.pszText = const_cast<char*>(heading.c_str());
    send(id, LVM_SETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
}

int Win32Window::listColumnCount(int id) const {
    // Columns are counted through the header control; a list without one gives 0.
    HWND header = reinterpret_cast<HWND>(send(id, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

ListColumn Win32Window::listColumn(int id, int index) const {
    char text[256] = {};
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.pszText = text;
    c.cchTextMax = sizeof text;
    // A failed query gives a default ListColumn; headings past 255 characters come back cut.
    if (!send(id, LVM_GETCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c))) return {};
    // Only the justification bits decide the alignment, and right alignment reads as left.
    const int format = c.fmt & LVCFMT_JUSTIFYMASK;
    return ListColumn{text, c.cx, format == LVCFMT_CENTER ? ColumnAlign::Centre : ColumnAlign::Left};
}

void Win32Window::listSetColours(int id, Colour textBackground, Colour background) {
    // The first colour fills behind item text, the second the list's empty area.
    send(id, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(textBackground));
    send(id, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
}

void Win32Window::listSetExtendedStyle(int id, uint32_t styles) {
    // A zero mask in wParam sets the whole extended style to styles, clearing any not named.
    send(id, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(styles));
}

int Win32Window::listClientWidth(int id) const {
    RECT r{};
    GetClientRect(item(id), &r);
    return r.right - r.left;
}

int Win32Window::listInsertRow(int id, int row, const std::string& firstColumn) {
    LVITEMA i{};
    i.mask = LVIF_TEXT;
    i.iItem = row;
    i.pszText = const_cast<char*>(firstColumn.c_str());
    // Returns the row the item landed at, or -1.
    return static_cast<int>(send(id, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&i)));
}

void Win32Window::listSetCell(int id, int row, int column, const std::string& text) {
    LVITEMA i{};
    // Column 0 sets the first column's text.
    i.iSubItem = column;
    i.pszText = const_cast<char*>(text.c_str());
    send(id, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&i));
}

std::string Win32Window::listCell(int id, int row, int column) const {
    char text[256] = {};
    LVITEMA i{};
    i.iSubItem = column;
    i.pszText = text;
    i.cchTextMax = sizeof text;
    // Text past 255 characters comes back cut.
    send(id, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&i));
    return text;
}

void Win32Window::listDeleteAll(int id) { send(id, LVM_DELETEALLITEMS, 0, 0); }
int Win32Window::listRowCount(int id) const { return static_cast<int>(send(id, LVM_GETITEMCOUNT, 0, 0)); }

void Win32Window::listEnsureVisible(int id, int row, bool partialOk) {
    send(id, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), partialOk ? TRUE : FALSE);
}

// Row -1 selects or clears every row at once.
void Win32Window::listSetSelected(int id, int row, bool selected) {
    LVITEMA i{};
    i.stateMask = LVIS_SELECTED;
    i.state = selected ? LVIS_SELECTED : 0;
    send(id, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&i));
}

// after -1 searches from the first row; -1 comes back when no later row is selected.
int Win32Window::listNextSelected(int id, int after) const {
    return static_cast<int>(send(id, LVM_GETNEXTITEM, static_cast<WPARAM>(after), LVNI_SELECTED));
}

void Win32Window::listSetSelectionMark(int id, int row) { send(id, LVM_SETSELECTIONMARK, 0, row); }

int Win32Window::listHitTest(int id, Point client) const {
    LVHITTESTINFO hit{};
    hit.pt = POINT{client.x, client.y};
    // -1 when the point is over no row.
    return static_cast<int>(send(id, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

void Win32Window::tabInsert(int id, int index, const std::string& text) {
    TCITEMA t{};
    t.mask = TCIF_TEXT;
    t.pszText = const_cast<char*>(text.c_str());
    send(id, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&t));
}

// -1 when no tab is selected.
int Win32Window::tabSelection(int id) const { return static_cast<int>(send(id, TCM_GETCURSEL, 0, 0)); }
// TCM_SETCURSEL raises no selection-change notification, so any page switch tied to it is left to
// the caller.
void Win32Window::tabSetSelection(int id, int index) { send(id, TCM_SETCURSEL, static_cast<WPARAM>(index), 0); }

// PBM_SETRANGE32 takes full 32-bit bounds in wParam and lParam.
void Win32Window::progressSetRange(int id, int low, int high) { send(id, PBM_SETRANGE32, low, high); }
void Win32Window::progressSetPosition(int id, int position) { send(id, PBM_SETPOS, position, 0); }
// Moves the bar by delta from its current position.
void Win32Window::progressStep(int id, int delta) { send(id, PBM_DELTAPOS, delta, 0); }
int Win32Window::progressPosition(int id) const { return static_cast<int>(send(id, PBM_GETPOS, 0, 0)); }

void Win32Window::staticSetBitmap(int id, int resourceId) {
    if (HBITMAP b = bitmap(resourceId)) send(id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(b));
}

// The bitmap stays the caller's and is not cached, unlike staticSetBitmap's.
void Win32Window::staticShowBitmap(int id, void* bitmap) {
    send(id, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void Win32Window::editSetReadOnly(int id, bool readOnly) { send(id, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0); }

TextSelection Win32Window::editSelection(int id) const {
    DWORD start = 0;
    DWORD end = 0;
    // Fills the offset of the first selected character and of the first one after the selection.
    send(id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return TextSelection{static_cast<int>(start), static_cast<int>(end)};
}

// start 0 and end -1 select everything; start -1 removes the selection.
void Win32Window::editSetSelection(int id, int start, int end) { send(id, EM_SETSEL, start, end); }

// Checks checkId and unchecks every other button whose id lies from firstId to lastId.
void Win32Window::checkRadioButton(int firstId, int lastId, int checkId) {
    CheckRadioButton(window_, firstId, lastId, checkId);
}

bool Win32Window::isChecked(int id) const { return IsDlgButtonChecked(window_, id) == BST_CHECKED; }

void Win32Window::invalidate(int id) {
    // TRUE erases the background as the control repaints.
    if (HWND control = item(id)) InvalidateRect(control, nullptr, TRUE);
}

// Hooks a control's procedure once; later calls only repoint the record at another object, and
// nullptr detaches the object while the procedure stays until WM_NCDESTROY. nullptr for a control
// not yet hooked does nothing.
void Win32Window::subclassControl(int id, CSubclassedControl* control) {
    HWND child = item(id);
    if (!child) return;
    auto found = subclasses_.find(child);
    if (found != subclasses_.end()) {
        found->second->control = control;
        return;
    }
    if (!control) return;
    auto hook = std::make_unique<Subclass>(Subclass{this, control, nullptr});
    // The property is set before the procedure is swapped, so the first message through
    // subclassedProcedure finds the record.
    SetPropA(child, SUBCLASS_PROPERTY, hook.get());
    hook->original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassedProcedure)));
    // Owned here; its address is what the property holds.
    subclasses_[child] = std::move(hook);
}

CSubclassedControl* Win32Window::subclassed(HWND control) const {
    auto found = subclasses_.find(control);
    return found != subclasses_.end() ? found->second->control : nullptr;
}

// Only children existing at the call become tools, and each area tool keeps the rectangle its
// control had then; a second enable does nothing, and disable destroys the tip window.
void Win32Window::enableToolTips(bool enable) {
    if (!enable) {
        if (toolTip_) DestroyWindow(toolTip_);
        toolTip_ = nullptr;
        return;
    }
    if (toolTip_) return;
    // TTS_ALWAYSTIP shows tips while the dialog is inactive; the tip window is owned by the
    // dialog.
    toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, programInstance(), nullptr);
    if (!toolTip_) return;
    // Each control is a tool named by its window; the tip watches its mouse
    // messages and asks the dialog for the text when it is due.
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        TTTOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(child);
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(toolTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        // A disabled control takes no mouse input: the pointer's messages
        // go to the dialog beneath it. So the control's area of the dialog
        // is a tool too, named by the control's id, and a disabled button
        // still shows its tip.
        const WORD id = static_cast<WORD>(GetDlgCtrlID(child));
        // Skips id 0 and the unnamed id, which several controls share and so cannot name one area.
        if (id == 0 || id == static_cast<WORD>(CONTROL_NONE)) continue;
        TTTOOLINFOA area = tool;
        area.uFlags = TTF_SUBCLASS;
        area.uId = id;
        GetWindowRect(child, &area.rect);
        // Converts the area from screen to dialog client coordinates.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area.rect), 2);
        SendMessageA(toolTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&area));
    }
}

void Win32Window::setToolTipMaxWidth(int pixels) {
    // Sets the wrap width for multi-line tips; before enableToolTips(true) it does nothing.
    if (toolTip_) SendMessageA(toolTip_, TTM_SETMAXTIPWIDTH, 0, pixels);
}

// Turns a window tool's handle into its control id; 0 for anything that is not a descendant of
// this dialog.
int Win32Window::controlIdOfWindow(uintptr_t window) const {
    HWND control = reinterpret_cast<HWND>(window);
    return IsChild(window_, control) ? GetDlgCtrlID(control) : 0;
}

}  // namespace ui::win32
