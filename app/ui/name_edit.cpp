/*
 * Decides each typed character through acceptNameKey, given the text and selection.
 */
#include "ui/name_edit.h"

#include "model/name_key_filter.h"

bool CNameEdit::OnChar(unsigned int ch) {
    const ui::TextSelection selection = getSel();
    return acceptNameKey(text(), selection.start, selection.end, ch);
}
