/*
 * Asks for one total time. The field shows m_totalTime when the dialog opens. OK accepts only a
 * time that parses within 0 to MAX_TIME_SECONDS, and stores it back in m_totalTime.
 */
#include "ui/add_time_dlg.h"

#include "model/time_field_exchange.h"
#include "model/time_value.h"
#include "ui/application_title.h"
#include "ui/field_look.h"
#include "ui/layouts/add_time_layout.h"
#include "ui/resources/resource_ids.h"

CAddTimeDlg::CAddTimeDlg(CDialog* parent) : CDialog(addTimeLayout(), parent), m_timeField(*this, IDC_TOTAL_TIME) {}

bool CAddTimeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_timeField.subclass();
    if (const auto text = timeFieldTextToLoad(m_totalTime, m_timeField.text())) m_timeField.setText(*text);

    m_timeField.setBackgroundBrush(ui::createSolidBrush(FIELD_BACKGROUND_TIME), true);
    m_timeField.invalidate();
    m_font.createPointFont(DIALOG_FONT_POINTS, DIALOG_FONT_FACE);
    m_timeField.setFont(m_font);

    m_timeField.setFocus();
    // Returning false tells the framework that focus was set here, so the time field keeps it.
    return false;
}

void CAddTimeDlg::OnOK() {
    m_totalTime = parseTime(m_timeField.text());
    // A negative result covers TIME_INVALID from unreadable text as well as times such as "-5".
    // The text "100:00" gives 6000, which is above 99:59 and is rejected.
    if (m_totalTime < 0 || m_totalTime > MAX_TIME_SECONDS) {
        messageBox(TOTAL_TIME_INVALID_MESSAGE, APPLICATION_TITLE);
        m_timeField.setFocus();
        return;
    }
    // The standard data exchange: the field's value, as read above.
    const TimeFieldValue saved = timeFieldValueToSave(m_timeField.text());
    if (!saved.accepted) {
        messageBox(INVALID_TIME_MESSAGE, APPLICATION_TITLE);
        m_timeField.setFocus();
        return;
    }
    m_totalTime = saved.value;
    CDialog::OnOK();
}
