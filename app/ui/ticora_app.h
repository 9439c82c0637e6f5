// The application: runs the main window modally and ends with it.
#pragma once

#include "ui/framework/win_app.h"

class CTicoraApp : public CWinApp {
public:
    bool InitInstance() override;
};
