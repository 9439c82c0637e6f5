/*
 * Implements the framework's Backend on Win32. Dialogs are built from in-memory templates and
 * handed to dialogProcedure with a Creation record; the other calls wrap the common file dialog,
 * message boxes, GDI objects, the message queue and the program's resources. Handles cross the
 * interface as void*, and each create or load call has a matching delete the caller makes.
 * pumpMessage routes keys through the dialog that owns their window, so keyboard navigation works
 * while a handler pumps.
 */
#include "ui/framework/win32/win32_backend.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ui/framework/dialog.h"
#include "ui/framework/win32/dialog_template.h"
#include "ui/framework/win32/win32_window.h"

namespace ui::win32 {

namespace {

// Buffer size in characters for paths; results of this length or longer are treated as failures.
constexpr DWORD PATH_CHARS = 260;

// A null owner gives an unowned window.
HWND ownerWindow(DialogPeer* owner) { return owner ? static_cast<HWND>(owner->nativeHandle()) : nullptr; }

// True when the window has the class the system gives standard dialog boxes; a failed class lookup
// gives false.
bool isDialogWindow(HWND window) {
    char name[16] = {};
    return GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, "#32770") == 0;
}

// The keys a version block is read for: the standard string values.
const char* const VERSION_KEYS[] = {"CompanyName",    "FileDescription", "FileVersion",
                                    "InternalName",   "LegalCopyright",  "OriginalFilename",
                                    "ProductName",    "ProductVersion",  "Comments"};

}  // namespace

Win32Backend::Win32Backend() {
    // The list view, tab and progress classes must be registered before a template naming them is
    // created, or dialog creation fails.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
}

// DialogBoxIndirectParamA returns only when the dialog ends, so the template and the Creation on
// the stack outlive every use; the result is the value given to EndDialog, or -1 when creation
// fails.
int Win32Backend::runModal(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) {
    const std::vector<WORD> dialogTemplate = buildDialogTemplate(layout);
    Creation creation{&dialog, &layout};
    return static_cast<int>(DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                                    reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
                                                    ownerWindow(parent), dialogProcedure,
                                                    reinterpret_cast<LPARAM>(&creation)));
}

// WM_INITDIALOG, the only reader of the Creation, is sent before CreateDialogIndirectParamA
// returns, so the local record is not needed once this function ends.
bool Win32Backend::createModeless(CDialog& dialog, const DialogLayout& layout, DialogPeer* parent) {
    const std::vector<WORD> dialogTemplate = buildDialogTemplate(layout);
    Creation creation{&dialog, &layout};
    HWND window = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                             reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()),
                                             ownerWindow(parent), dialogProcedure, reinterpret_cast<LPARAM>(&creation));
    return window != nullptr;
}

int Win32Backend::messageBox(DialogPeer* owner, const std::string& text, const std::string& caption,
                             MessageButtons buttons) {
    // The box returns the chosen button's ID; for OK, Cancel, Yes and No these equal the ANSWER_
    // constants.
    UINT type = MB_OK;
    if (buttons == MessageButtons::YesNo) type = MB_YESNO;
    if (buttons == MessageButtons::YesNoCancel) type = MB_YESNOCANCEL;
    return MessageBoxA(ownerWindow(owner), text.c_str(), caption.c_str(), type);
}

std::optional<std::string> Win32Backend::fileDialog(DialogPeer* owner, const FileDialogRequest& request) {
    // Bars become nulls: "Text|*.txt|" yields "Text\0*.txt\0", and the string's own terminator
    // closes the list with the double null the dialog reads.
    std::string filter = request.filter;
    for (char& c : filter)
        if (c == '|') c = '\0';
    // 4 × 260 = 1040 characters; the copy stops at 1039, so the initial name always stays
    // null-terminated.
    std::vector<char> path(4 * PATH_CHARS, '\0');
    request.initialName.copy(path.data(), path.size() - 1);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = ownerWindow(owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    // The working directory names the files of the main window's list and
    // must not move with the folder the user browsed to.
    dialog.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (request.confirmOverwrite) dialog.Flags |= OFN_OVERWRITEPROMPT;
    // Cancel and errors both come back as nullopt.
    const BOOL chosen = request.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (!chosen) return std::nullopt;
    return std::string(path.data());
}

void* Win32Backend::createFont(int points, const std::string& face) {
    HDC screen = GetDC(nullptr);
    // A negative height asks for character height: 9 points at 96 pixels per inch gives MulDiv(9,
    // 96, 72) = 12, so -12.
    const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

void Win32Backend::deleteFont(void* font) { DeleteObject(static_cast<HFONT>(font)); }

int Win32Backend::verticalScrollBarWidth() const { return GetSystemMetrics(SM_CXVSCROLL); }

void* Win32Backend::createSolidBrush(Colour colour) { return CreateSolidBrush(colour); }

void Win32Backend::deleteBrush(void* brush) { DeleteObject(static_cast<HBRUSH>(brush)); }

// Nullopt for a handle GetObject cannot fully describe or for a brush that is not solid, such as a
// hatched one.
std::optional<Colour> Win32Backend::solidBrushColour(void* brush) {
    LOGBRUSH description{};
    if (GetObjectA(static_cast<HBRUSH>(brush), sizeof description, &description) != sizeof description ||
        description.lbStyle != BS_SOLID)
        return std::nullopt;
    return description.lbColor;
}

void* Win32Backend::loadBitmap(int resourceId) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId));
}

void Win32Backend::deleteBitmap(void* bitmap) { DeleteObject(static_cast<HBITMAP>(bitmap)); }

// Looks without removing, so the message stays for pumpMessage.
bool Win32Backend::messagePending() {
    MSG message;
    return PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

bool Win32Backend::pumpMessage() {
    MSG message;
    // Zero means WM_QUIT was taken and -1 an error; either way false, and pumpPendingMessages
    // reposts the quit.
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) return false;
    // Keys go through the dialog that holds the window they are meant for,
    // modal or modeless, as a dialog's own loop would take them: a transfer
    // pumps here in place of the main window's loop, and Escape, Enter and
    // Tab must keep working there as they do in the progress window.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // GA_ROOT gives the top-level window; when IsDialogMessageA returns true it has processed the
    // message completely, so it must not also be translated and dispatched.
    if (root && isDialogWindow(root) && IsDialogMessageA(root, &message)) return true;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    return true;
}

void Win32Backend::postQuit(int exitCode) { PostQuitMessage(exitCode); }

std::optional<std::string> Win32Backend::loadString(int id) {
    // LoadStringA cuts at 1023 characters and returns the length without the terminator; a missing
    // string gives 0 and nullopt.
    char text[1024] = {};
    const int length = LoadStringA(GetModuleHandleA(nullptr), static_cast<UINT>(id), text, sizeof text);
    if (length <= 0) return std::nullopt;
    return std::string(text, static_cast<size_t>(length));
}

std::optional<std::string> Win32Backend::programFilePath() {
    char path[PATH_CHARS + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, PATH_CHARS);
    // On truncation GetModuleFileNameA returns the whole buffer size, so a length of 260 or more
    // is a path that did not fit.
    if (length == 0 || length >= PATH_CHARS) return std::nullopt;
    return std::string(path, length);
}

std::optional<std::string> Win32Backend::searchPath(const std::string& fileName) {
    char path[PATH_CHARS + 1] = {};
    const DWORD length = SearchPathA(nullptr, fileName.c_str(), nullptr, PATH_CHARS, path, nullptr);
    // SearchPathA returns the size it needs when the buffer is too small, which lands at or above
    // 260 and is rejected like a file not found.
    if (length == 0 || length >= PATH_CHARS) return std::nullopt;
    return std::string(path, length);
}

std::optional<VersionBlock> Win32Backend::readVersionBlock(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    // A file without a version resource gives size 0.
    if (size == 0) return std::nullopt;
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return std::nullopt;
    const WORD* translation = nullptr;
    UINT translationBytes = 0;
    // Translation holds language and code-page word pairs; only the first pair is used, so at
    // least two words must be present.
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(const_cast<WORD**>(&translation)),
                        &translationBytes) ||
        translationBytes < 2 * sizeof(WORD))
        return std::nullopt;
    VersionBlock block;
    for (const char* key : VERSION_KEYS) {
        char query[128];
        // Each half prints as four upper-case hex digits: a pair 0x0409, 0x04B0 with key
        // ProductName gives \StringFileInfo\040904B0\ProductName.
        std::snprintf(query, sizeof query, "\\StringFileInfo\\%4.4X%4.4X\\%s", translation[0], translation[1], key);
        char* value = nullptr;
        UINT valueChars = 0;
        // Keys the resource lacks are skipped, so value() gives an empty string for them; each
        // value points into data and is copied into a std::string before data is freed.
        if (VerQueryValueA(data.data(), query, reinterpret_cast<void**>(&value), &valueChars) && value)
            block.values[key] = value;
    }
    return block;
}

}  // namespace ui::win32
