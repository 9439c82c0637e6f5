// The window behind one CDialog, as a backend provides it. Controls are
// addressed by their id; the control wrappers are thin fronts for these calls.
#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/geometry.h"
#include "ui/framework/message_box.h"

class CFont;
class CSubclassedControl;

namespace ui {

enum class ColumnAlign { Left, Centre };

// Start and end of an edit field's selection; equal for a plain caret.
struct TextSelection {
    int start = 0;
    int end = 0;
    bool operator==(const TextSelection& other) const { return start == other.start && end == other.end; }
};

struct ListColumn {
    std::string heading;
    int width = 0;
    ColumnAlign align = ColumnAlign::Left;
};

class DialogPeer {
public:
    virtual ~DialogPeer() = default;

    // The platform's handle of the window: what device notifications are
    // addressed to.
    virtual void* nativeHandle() const = 0;

    // ---- the dialog window
    virtual void endDialog(int result) = 0;
    virtual void destroy() = 0;
    virtual void setCaption(const std::string& text) = 0;
    virtual std::string caption() const = 0;
    virtual Size clientSize() const = 0;
    virtual void moveTo(Point screen) = 0;  // keeps size and Z order
    virtual Point position() const = 0;
    virtual void setIcon(int resourceId) = 0;
    virtual bool hasSystemMenu() const = 0;
    virtual void appendSystemMenuSeparator() = 0;
    virtual void appendSystemMenuItem(int command, const std::string& text) = 0;
    virtual bool isMinimized() const = 0;
    virtual void drawIconCentred(int resourceId) = 0;
    virtual void setTimer(int timerId, unsigned intervalMs) = 0;
    virtual void killTimer(int timerId) = 0;

    // ---- any control
    virtual bool hasControl(int id) const = 0;
    virtual void setText(int id, const std::string& text) = 0;
    virtual std::string text(int id) const = 0;
    virtual void enable(int id, bool enabled) = 0;
    virtual bool isEnabled(int id) const = 0;
    virtual void setFocus(int id) = 0;
    virtual void setFont(int id, const CFont& font) = 0;
    virtual void modifyStyle(int id, uint32_t remove, uint32_t add) = 0;
    virtual uint32_t style(int id) const = 0;

    // ---- combo box
    virtual int comboAdd(int id, const std::string& text) = 0;  // index where it went
    virtual void comboReset(int id) = 0;
    virtual void comboSetSelection(int id, int index) = 0;
    virtual int comboSelection(int id) const = 0;  // -1 for none
    virtual int comboCount(int id) const = 0;
    virtual std::string comboItem(int id, int index) const = 0;
    virtual void comboSetDroppedWidth(int id, int pixels) = 0;

    // ---- list view in report mode
    virtual void listInsertColumn(int id, int index, const ListColumn& column) = 0;
    virtual void listSetColumn(int id, int index, const std::string& heading, ColumnAlign align) = 0;
    virtual int listColumnCount(int id) const = 0;
    virtual ListColumn listColumn(int id, int index) const = 0;
    virtual void listSetColours(int id, Colour textBackground, Colour background) = 0;
    virtual void listSetExtendedStyle(int id, uint32_t styles) = 0;
    virtual int listClientWidth(int id) const = 0;
    virtual int listInsertRow(int id, int row, const std::string& firstColumn) = 0;
    virtual void listSetCell(int id, int row, int column, const std::string& text) = 0;
    virtual std::string listCell(int id, int row, int column) const = 0;
    virtual void listDeleteAll(int id) = 0;
    virtual int listRowCount(int id) const = 0;
    virtual void listEnsureVisible(int id, int row, bool partialOk) = 0;
    virtual void listSetSelected(int id, int row, bool selected) = 0;
    virtual int listNextSelected(int id, int after) const = 0;  // -1 when none follows
    virtual void listSetSelectionMark(int id, int row) = 0;
    virtual int listHitTest(int id, Point client) const = 0;

    // ---- tab control
    virtual void tabInsert(int id, int index, const std::string& text) = 0;
    virtual int tabSelection(int id) const = 0;
    virtual void tabSetSelection(int id, int index) = 0;

    // ---- progress bar
    virtual void progressSetRange(int id, int low, int high) = 0;
    virtual void progressSetPosition(int id, int position) = 0;
    virtual void progressStep(int id, int delta) = 0;
    virtual int progressPosition(int id) const = 0;

    // ---- static picture
    virtual void staticSetBitmap(int id, int resourceId) = 0;
    // A bitmap that the caller holds for as long as the picture shows it.
    virtual void staticShowBitmap(int id, void* bitmap) = 0;

    // ---- edit field
    virtual void editSetReadOnly(int id, bool readOnly) = 0;
    virtual TextSelection editSelection(int id) const = 0;
    virtual void editSetSelection(int id, int start, int end) = 0;

    // ---- check boxes and radio buttons
    virtual void checkRadioButton(int firstId, int lastId, int checkId) = 0;
    virtual bool isChecked(int id) const = 0;

    // ---- painting
    // The control is drawn again, its background included.
    virtual void invalidate(int id) = 0;

    // ---- controls that take their own messages; nullptr ends it
    virtual void subclassControl(int id, CSubclassedControl* control) = 0;

    // ---- tool tips: every control of the dialog becomes a tool whose text
    // the dialog is asked for (code::TOOLTIP_NEED_TEXT)
    virtual void enableToolTips(bool enable) = 0;
    virtual void setToolTipMaxWidth(int pixels) = 0;
    // The id of the control whose window a tool-tip request names.
    virtual int controlIdOfWindow(uintptr_t window) const = 0;
};

}  // namespace ui
