// Control wrappers: a dialog and a control id, with the operations the
// program uses on that kind of control. They hold no state of their own, so
// they may be bound before the window exists.
#pragma once

#include <string>

#include "ui/framework/bitmap.h"
#include "ui/framework/dialog.h"
#include "ui/framework/font.h"

// Each call fetches the dialog's peer again and passes the stored id. A wrapper can therefore be
// made early, but its methods need the dialog to have a window, because peer() dereferences the
// dialog's peer pointer.
class CControl {
public:
    CControl(CDialog& dialog, int id) : dialog_(dialog), id_(id) {}

    int id() const { return id_; }
    void setText(const std::string& text) { peer().setText(id_, text); }
    std::string text() const { return peer().text(id_); }
    void enable(bool enabled = true) { peer().enable(id_, enabled); }
    bool isEnabled() const { return peer().isEnabled(id_); }
    void setFocus() { peer().setFocus(id_); }
    void setFont(const CFont& font) { peer().setFont(id_, font); }
    void modifyStyle(uint32_t remove, uint32_t add) { peer().modifyStyle(id_, remove, add); }
    void invalidate() { peer().invalidate(id_); }

protected:
    // Called anew on every use, so a wrapper follows the dialog through each window it gets, modal
    // or modeless.
    ui::DialogPeer& peer() const { return dialog_.peer(); }

private:
    // A reference, so the wrapper must not outlive the dialog it was bound to.
    CDialog& dialog_;
    int id_;
};

class CButton : public CControl {
public:
    using CControl::CControl;
};

class CStatic : public CControl {
public:
    using CControl::CControl;
    // This overload passes a resource id for the peer to load. The other passes a handle the
    // caller keeps, so that CBitmap must stay alive while the picture shows it.
    void setBitmap(int resourceId) { peer().staticSetBitmap(id(), resourceId); }
    void setBitmap(const CBitmap& bitmap) { peer().staticShowBitmap(id(), bitmap.handle()); }
};

class CEdit : public CControl {
public:
    using CControl::CControl;
    void setReadOnly(bool readOnly = true) { peer().editSetReadOnly(id(), readOnly); }
    ui::TextSelection getSel() const { return peer().editSelection(id()); }
    void setSel(int start, int end) { peer().editSetSelection(id(), start, end); }
};

class CComboBox : public CControl {
public:
    using CControl::CControl;
    // Returns the index the peer reports for the new item, not necessarily the last index.
    int addString(const std::string& text) { return peer().comboAdd(id(), text); }
    void resetContent() { peer().comboReset(id()); }
    void setCurSel(int index) { peer().comboSetSelection(id(), index); }
    // -1 when nothing is selected.
    int getCurSel() const { return peer().comboSelection(id()); }
    int getCount() const { return peer().comboCount(id()); }
    std::string itemText(int index) const { return peer().comboItem(id(), index); }
    void setDroppedWidth(int pixels) { peer().comboSetDroppedWidth(id(), pixels); }
};

class CListCtrl : public CControl {
public:
    using CControl::CControl;
    // Packs the arguments into a ListColumn in the field order heading, width, align.
    void insertColumn(int index, const std::string& heading, ui::ColumnAlign align, int width) {
        peer().listInsertColumn(id(), index, ui::ListColumn{heading, width, align});
    }
    // Takes no width, unlike insertColumn; only heading and alignment are passed on.
    void setColumn(int index, const std::string& heading, ui::ColumnAlign align) {
        peer().listSetColumn(id(), index, heading, align);
    }
    void setColours(ui::Colour textBackground, ui::Colour background) {
        peer().listSetColours(id(), textBackground, background);
    }
    void setExtendedStyle(uint32_t styles) { peer().listSetExtendedStyle(id(), styles); }
    int clientWidth() const { return peer().listClientWidth(id()); }
    // The text goes into column 0; other columns are filled through setItemText on the returned
    // row.
    int insertItem(int row, const std::string& text) { return peer().listInsertRow(id(), row, text); }
    void setItemText(int row, int column, const std::string& text) { peer().listSetCell(id(), row, column, text); }
    std::string itemText(int row, int column) const { return peer().listCell(id(), row, column); }
    void deleteAllItems() { peer().listDeleteAll(id()); }
    int getItemCount() const { return peer().listRowCount(id()); }
    void ensureVisible(int row, bool partialOk) { peer().listEnsureVisible(id(), row, partialOk); }
    void setSelected(int row, bool selected = true) { peer().listSetSelected(id(), row, selected); }
    // Returns -1 when no selected row follows after, so a loop that feeds each result back in
    // stops there.
    int getNextSelected(int after) const { return peer().listNextSelected(id(), after); }
    void setSelectionMark(int row) { peer().listSetSelectionMark(id(), row); }
    // The point is in the list's client coordinates; the row index is whatever the peer reports.
    int hitTest(ui::Point client) const { return peer().listHitTest(id(), client); }
};

class CTabCtrl : public CControl {
public:
    using CControl::CControl;
    void insertItem(int index, const std::string& text) { peer().tabInsert(id(), index, text); }
    int getCurSel() const { return peer().tabSelection(id()); }
    void setCurSel(int index) { peer().tabSetSelection(id(), index); }
};

class CProgressCtrl : public CControl {
public:
    using CControl::CControl;
    void setRange32(int low, int high) { peer().progressSetRange(id(), low, high); }
    void setPos(int position) { peer().progressSetPosition(id(), position); }
    // Moves the position by delta from where it stands, whereas setPos sets it outright.
    void offsetPos(int delta) { peer().progressStep(id(), delta); }
    int getPos() const { return peer().progressPosition(id()); }
};
