// The Edit Time dialog: a program's name and five times, shown in the order
// and under the headings of its table. It edits a copy; the caller stores
// m_program only when the dialog ends with OK.
#pragma once

#include <array>
#include <string>

#include "model/program_fields.h"
#include "model/time_program.h"
#include "model/time_table.h"
#include "ui/framework/bitmap.h"
#include "ui/framework/controls.h"
#include "ui/framework/dialog.h"
#include "ui/framework/font.h"
#include "ui/name_edit.h"
#include "ui/time_edit.h"

inline constexpr const char* INVALID_INPUT_CAPTION = "Invalid Input";

class CEditTimeDlg : public CDialog {
public:
    explicit CEditTimeDlg(CDialog* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

    // False, with m_message set, when the times or the name may not be stored.
    bool validateProgramInput();

    TimeProgram m_program = EMPTY_PROGRAM;
    TableKind m_kind = TableKind::CountUp;
    int m_manual = 0;  // 1: Manual Name Entry, 0: Automatic Name Generation
    FieldTimes m_times{};
    std::string m_message;

private:
    void loadFields();
    void updateAutomaticName();
    void showNameMode(bool manual);
    void OnAutomaticName();
    void OnManualName();

    CNameEdit m_nameField;
    std::array<CTimeEdit, PROGRAM_FIELDS> m_timeFields;
    std::array<CStatic, PROGRAM_FIELDS> m_labels;
    CStatic m_banner;
    CFont m_dialogFont;
    CBitmap m_countUpBanner;
    CBitmap m_countDownBanner;
    // The fields' own writes while the dialog opens and while it rewrites
    // the generated name are not the user's changes.
    bool m_opening = false;
    bool m_writingName = false;
};
