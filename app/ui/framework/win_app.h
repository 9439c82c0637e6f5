// The application object: the program's one entry after the backend is chosen.
#pragma once

class CDialog;

class CWinApp {
public:
    virtual ~CWinApp() = default;
    // False ends the application once it returns.
    virtual bool InitInstance() = 0;

    CDialog* mainWindow() const { return mainWindow_; }

protected:
    void setMainWindow(CDialog* window) { mainWindow_ = window; }
    // Three-dimensional control drawing is the only look the platform has
    // left; kept so the start-up reads as it always did.
    void Enable3dControls() {}

private:
    CDialog* mainWindow_ = nullptr;
};
