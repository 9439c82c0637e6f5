// The About box: the program's name and version, the library's version and
// who made the program, read from the files at run time.
#pragma once

#include "ui/framework/dialog.h"

class CAboutBox : public CDialog {
public:
    CAboutBox();
    bool OnInitDialog() override;
};
