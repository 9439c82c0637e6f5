/*
 * Shows the main dialog modally, registered as main window only meanwhile.
 */
#include "ui/ticora_app.h"

#include "ui/main_dialog.h"

bool CTicoraApp::InitInstance() {
    Enable3dControls();
    CMainDialog dialog;
    setMainWindow(&dialog);
    dialog.DoModal();
    setMainWindow(nullptr);
    return false;
}
