/*
 * Serialises a DialogLayout into the word stream of a DS_SETFONT dialog template. The stream is
 * the header with its menu, class, caption, point size and face, then for each control a
 * DWORD-aligned item with its class name, text and an empty creation-data count. All strings are
 * null-terminated UTF-16 words converted from the ANSI code page.
 */
#include "ui/framework/win32/dialog_template.h"

#include <commctrl.h>

namespace ui::win32 {

namespace {

// The -1 length makes the count include the terminator, so "OK" writes three words; a failed
// conversion still writes one zero word, an empty string.
void appendText(std::vector<WORD>& out, const char* text) {
    // Single-byte program text in the system's code page.
    const char* source = text ? text : "";
    const int units = MultiByteToWideChar(CP_ACP, 0, source, -1, nullptr, 0);
    std::vector<wchar_t> wide(units > 0 ? units : 1, L'\0');
    if (units > 0) MultiByteToWideChar(CP_ACP, 0, source, -1, wide.data(), units);
    for (wchar_t c : wide) out.push_back(static_cast<WORD>(c));
}

// Counted in words from the stream's start: an odd count gets one zero word so the next item
// begins on a four-byte offset.
void alignToDword(std::vector<WORD>& out) {
    if (out.size() % 2) out.push_back(0);
}

const char* className(ControlKind kind) {
    switch (kind) {
    case ControlKind::Static: return "STATIC";
    case ControlKind::Button: return "BUTTON";
    case ControlKind::ComboBox: return "COMBOBOX";
    case ControlKind::ListView: return WC_LISTVIEWA;
    case ControlKind::Tab: return WC_TABCONTROLA;
    case ControlKind::Progress: return PROGRESS_CLASSA;
    case ControlKind::Edit: return "EDIT";
    }
    // Reached only for a value outside the listed kinds.
    return "STATIC";
}

template <class T>
void appendStruct(std::vector<WORD>& out, const T& value) {
    // Copies the struct's bytes as words; DLGTEMPLATE and DLGITEMTEMPLATE are both 18 bytes, nine
    // words.
    const WORD* words = reinterpret_cast<const WORD*>(&value);
    out.insert(out.end(), words, words + sizeof(T) / sizeof(WORD));
}

}  // namespace

std::vector<WORD> buildDialogTemplate(const DialogLayout& layout) {
    std::vector<WORD> out;
    DLGTEMPLATE header{};
    header.style = layout.style | DS_SETFONT;
    header.dwExtendedStyle = layout.exStyle;
    // Must equal the number of controls the loop below writes, or the system reads a different
    // number of items than the stream holds.
    header.cdit = static_cast<WORD>(layout.controlCount);
    header.cx = layout.cx;
    header.cy = layout.cy;
    appendStruct(out, header);
    out.push_back(0);  // no menu
    out.push_back(0);  // the standard dialog class
    appendText(out, layout.caption);
    out.push_back(static_cast<WORD>(layout.fontPoints));
    appendText(out, layout.fontFace);

    for (const ControlLayout& c : layout) {
        alignToDword(out);
        DLGITEMTEMPLATE item{};
        item.style = WS_CHILD | c.style;
        // A tab control frames the controls drawn on its pages; it must not
        // paint over them when it redraws.
        if (c.kind == ControlKind::Tab) item.style |= WS_CLIPSIBLINGS;
        item.dwExtendedStyle = c.exStyle;
        item.x = c.x;
        item.y = c.y;
        item.cx = c.cx;
        item.cy = c.cy;
        item.id = static_cast<WORD>(c.id);
        appendStruct(out, item);
        appendText(out, className(c.kind));
        appendText(out, c.text);
        out.push_back(0);  // no creation data
    }
    return out;
}

}  // namespace ui::win32
