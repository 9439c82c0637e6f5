/*
 * Accepts a character only if acceptTimeKey allows it at the current selection.
 */
#include "ui/time_edit.h"

#include "model/time_key_filter.h"

bool CTimeEdit::OnChar(unsigned int ch) {
    const ui::TextSelection selection = getSel();
    return acceptTimeKey(text(), selection.start, selection.end, ch);
}
