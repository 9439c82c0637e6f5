// One real dialog window behind a CDialog.
#pragma once

#include <map>
#include <memory>

#include <windows.h>

#include "ui/framework/dialog.h"
#include "ui/framework/dialog_peer.h"

namespace ui::win32 {

// What the dialog procedure needs to wire a new window to its CDialog.
struct Creation {
    // The CDialog that the new window will serve; it must outlive the window object.
    CDialog* dialog;
    // The template the window was built from, kept by reference.
    const DialogLayout* layout;
};

// It has the dialog-procedure signature, so the platform's dialog-creation calls can take it. By
// platform convention, nonzero means the message was handled.
INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Carries out every DialogPeer call on one real HWND. Controls are addressed by dialog item id
// through GetDlgItem and SendDlgItemMessageA.
class Win32Window final : public DialogPeer {
public:
    // Holds references to dialog and layout, so both must outlive this object.
    Win32Window(HWND window, CDialog& dialog, const DialogLayout& layout);
    ~Win32Window() override;

    CDialog& dialog() const { return dialog_; }
    HWND handle() const { return window_; }
    HICON bigIcon() const { return bigIcon_; }
    // Z order of tab controls and the pictures shown from the start.
    void prepareControls();

    // Gives the HWND as void* so the neutral interface needs no platform header.
    void* nativeHandle() const override { return window_; }
    void endDialog(int result) override;
    void destroy() override;
    void setCaption(const std::string& text) override;
    std::string caption() const override;
    Size clientSize() const override;
    void moveTo(Point screen) override;
    Point position() const override;
    void setIcon(int resourceId) override;
    bool hasSystemMenu() const override;
    void appendSystemMenuSeparator() override;
    void appendSystemMenuItem(int command, const std::string& text) override;
    bool isMinimized() const override;
    void drawIconCentred(int resourceId) override;
    void setTimer(int timerId, unsigned intervalMs) override;
    void killTimer(int timerId) override;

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

    void invalidate(int id) override;
    void subclassControl(int id, CSubclassedControl* control) override;

    void enableToolTips(bool enable) override;
    void setToolTipMaxWidth(int pixels) override;
    // Takes a raw window handle as an integer and maps it to that control's dialog item id.
    int controlIdOfWindow(uintptr_t window) const override;

    // The object that takes a control's own messages, if any.
    CSubclassedControl* subclassed(HWND control) const;

    // One control's window procedure, replaced while an object takes its
    // messages.
    struct Subclass {
        // The object that owns this record, reached from inside the control's procedure.
        Win32Window* window;
        CSubclassedControl* control;
        // The control's window procedure from before the replacement.
        WNDPROC original;
    };
    // Called when the control's window is gone.
    void forgetSubclass(HWND control) { subclasses_.erase(control); }

private:
    // GetDlgItem gives NULL when no child has this id.
    HWND item(int id) const { return GetDlgItem(window_, id); }
    // Uses the ANSI form of the call, so text goes out as narrow strings. The result is the
    // message's own return value.
    LRESULT send(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
        return SendDlgItemMessageA(window_, id, message, wParam, lParam);
    }
    // Loaded pictures are kept in bitmaps_, keyed by resource id.
    HBITMAP bitmap(int resourceId);
    // Icons are keyed by the pair of resource id and size, so one resource can be held at several
    // sizes.
    HICON icon(int resourceId, int size);

    HWND window_;
    // A reference that is never reseated, tying this object to a single dialog for its whole life.
    CDialog& dialog_;
    const DialogLayout& layout_;
    HICON bigIcon_ = nullptr;
    // Pictures belong to the window that shows them.
    std::map<int, HBITMAP> bitmaps_;
    std::map<std::pair<int, int>, HICON> icons_;
    // Each record is owned here and keyed by the control's HWND; forgetSubclass drops it when that
    // window goes away.
    std::map<HWND, std::unique_ptr<Subclass>> subclasses_;
    HWND toolTip_ = nullptr;
};

}  // namespace ui::win32
