/*
 * Edits one program. On opening it turns the stored times into field order, fills the name and the
 * five time fields, and generates a name when none is stored. While automatic naming is on, edits
 * to fields 1 and 3 regenerate the name; typing a name switches to manual. OK parses and validates
 * all five fields with the name, then writes them back into m_program.
 */
#include "ui/edit_time_dlg.h"

#include "model/automatic_name.h"
#include "model/display_times.h"
#include "model/program_input_check.h"
#include "model/time_field_exchange.h"
#include "model/time_value.h"
#include "ui/field_look.h"
#include "ui/layouts/edit_time_layout.h"
#include "ui/resources/resource_ids.h"

namespace {

// Fields 1 and 3 are the ones a generated name is made from.
constexpr int NAME_FIRST_FIELD = 0;
constexpr int NAME_THIRD_FIELD = 2;

}  // namespace

CEditTimeDlg::CEditTimeDlg(CDialog* parent)
    : CDialog(editTimeLayout(), parent),
      m_nameField(*this, IDC_PROGRAM_NAME),
      m_timeFields{{CTimeEdit(*this, IDC_TIME_FIELD_1), CTimeEdit(*this, IDC_TIME_FIELD_2),
                    CTimeEdit(*this, IDC_TIME_FIELD_3), CTimeEdit(*this, IDC_TIME_FIELD_4),
                    CTimeEdit(*this, IDC_TIME_FIELD_5)}},
      m_labels{{CStatic(*this, IDC_TIME_LABEL_1), CStatic(*this, IDC_TIME_LABEL_2), CStatic(*this, IDC_TIME_LABEL_3),
                CStatic(*this, IDC_TIME_LABEL_4), CStatic(*this, IDC_TIME_LABEL_5)}},
      m_banner(*this, IDC_TABLE_BANNER) {}

bool CEditTimeDlg::OnInitDialog() {
    m_countUpBanner.loadBitmap(IDB_COUNT_UP_BANNER);
    m_countDownBanner.loadBitmap(IDB_COUNT_DOWN_BANNER);
    // The stored times pass through the table's display form and come out in field order, the
    // order loadFields writes them in.
    m_times = fieldTimesOf(toDisplayTimes(m_program, m_kind), m_kind);

    CDialog::OnInitDialog();
    m_nameField.subclass();
    for (CTimeEdit& field : m_timeFields) field.subclass();
    // m_opening keeps the change notifications caused by loadFields' own writes from touching the
    // naming mode or the name.
    m_opening = true;
    loadFields();
    m_opening = false;
    // An empty stored name, as in a new program, is replaced by one generated from fields 1 and 3.
    if (nameOf(m_program).empty()) updateAutomaticName();

    m_dialogFont.createPointFont(DIALOG_FONT_POINTS, DIALOG_FONT_FACE);
    m_nameField.setFont(m_dialogFont);
    for (CTimeEdit& field : m_timeFields) field.setFont(m_dialogFont);

    m_nameField.setBackgroundBrush(ui::createSolidBrush(FIELD_BACKGROUND_NAME), true);
    m_nameField.invalidate();
    for (CTimeEdit& field : m_timeFields) {
        field.setBackgroundBrush(ui::createSolidBrush(FIELD_BACKGROUND_TIME), true);
        field.invalidate();
    }

    m_banner.modifyStyle(ui::ss::TYPEMASK, ui::ss::BITMAP);
    if (m_kind == TableKind::CountDown) {
        for (int field = 0; field < PROGRAM_FIELDS; ++field)
            m_labels[static_cast<size_t>(field)].setText(fieldHeading(m_kind, field));
        m_banner.setBitmap(m_countDownBanner);
    } else {
        m_banner.setBitmap(m_countUpBanner);
    }

    showNameMode(m_program.manualName != 0);
    return true;
}

void CEditTimeDlg::loadFields() {
    const std::string name(nameOf(m_program));
    if (m_nameField.text() != name) m_nameField.setText(name);
    for (int field = 0; field < PROGRAM_FIELDS; ++field) {
        CTimeEdit& edit = m_timeFields[static_cast<size_t>(field)];
        if (const auto text = timeFieldTextToLoad(m_times[static_cast<size_t>(field)], edit.text()))
            edit.setText(*text);
    }
}

void CEditTimeDlg::updateAutomaticName() {
    // The name is made from the texts now in fields 1 and 3, not from m_times, so it follows the
    // user's typing before OK.
    storeName(m_program, makeAutomaticName(m_kind, m_timeFields[NAME_FIRST_FIELD].text(),
                                           m_timeFields[NAME_THIRD_FIELD].text()));
    // The blank first makes the field redraw even when the name is the same.
    m_writingName = true;
    m_nameField.setText(" ");
    m_nameField.setText(std::string(nameOf(m_program)));
    m_writingName = false;
}

void CEditTimeDlg::showNameMode(bool manual) {
    m_manual = manual ? 1 : 0;
    m_nameField.setReadOnly(!manual);
    CheckRadioButton(IDC_AUTOMATIC_NAME, IDC_MANUAL_NAME, manual ? IDC_MANUAL_NAME : IDC_AUTOMATIC_NAME);
}

void CEditTimeDlg::OnAutomaticName() {
    // The name is generated again at the next change of field 1 or 3.
    m_nameField.setReadOnly(true);
    m_manual = 0;
}

void CEditTimeDlg::OnManualName() {
    m_nameField.setReadOnly(false);
    m_manual = 1;
}

bool CEditTimeDlg::OnCommand(int id, int code) {
    switch (id) {
    case IDC_TIME_FIELD_1:
    case IDC_TIME_FIELD_3:
        // Only edit-change notifications from fields 1 and 3 are handled here; other codes go back
        // to the framework as unhandled.
        if (code != ui::code::EDIT_CHANGED) return false;
        if (!m_opening && m_manual == 0) updateAutomaticName();
        return true;
    case IDC_PROGRAM_NAME:
        if (code != ui::code::EDIT_CHANGED) return false;
        // Any user edit of the name sets m_manual to 1. OK then stores manualName 1, and later
        // edits to fields 1 and 3 no longer rewrite the name.
        if (!m_opening && !m_writingName) m_manual = 1;
        return true;
    case IDC_AUTOMATIC_NAME:
        if (code != ui::code::BUTTON_CLICKED) return false;
        OnAutomaticName();
        return true;
    case IDC_MANUAL_NAME:
        if (code != ui::code::BUTTON_CLICKED) return false;
        OnManualName();
        return true;
    default:
        return false;
    }
}

bool CEditTimeDlg::validateProgramInput() {
    // The leading :: calls the free function of the same name rather than this member.
    const ProgramInputCheck check = ::validateProgramInput(m_kind, m_times, m_nameField.text());
    if (!check.passed) m_message = check.message;
    return check.passed;
}

void CEditTimeDlg::OnOK() {
    for (int field = 0; field < PROGRAM_FIELDS; ++field)
        m_times[static_cast<size_t>(field)] = parseTime(m_timeFields[static_cast<size_t>(field)].text());
    if (!validateProgramInput()) {
        messageBox(m_message, INVALID_INPUT_CAPTION);
        return;
    }
    storeName(m_program, m_nameField.text());
    m_program.manualName = m_manual == 1 ? 1 : 0;
    CDialog::OnOK();
    // The field times go back into the program's stored order after the base OnOK. The caller
    // reads m_program once the dialog has returned.
    fromDisplayTimes(displayTimesOf(m_times, m_kind), m_kind, m_program);
}
