// The Add Time Program dialog: asks for the total time of a new program,
// from which the Add command proposes the rest (deriveProgramFromTotal).
#pragma once

#include <cstdint>

#include "ui/framework/dialog.h"
#include "ui/framework/font.h"
#include "ui/time_edit.h"

inline constexpr const char* TOTAL_TIME_INVALID_MESSAGE = "Please enter a valid time in the form MM:SS!";

class CAddTimeDlg : public CDialog {
public:
    explicit CAddTimeDlg(CDialog* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    int32_t m_totalTime = 0;  // seconds; set before the dialog runs, read after OK

private:
    CTimeEdit m_timeField;
    CFont m_font;
};
