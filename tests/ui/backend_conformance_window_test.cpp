// The backend contract on real windows: characters arrive as the keyboard
// would send them, clicks as the mouse would make them.
#include <windows.h>

#include "backend_conformance.h"
#include "ui/framework/win32/win32_backend.h"

namespace ticora::test {
namespace {

class Win32Conformance : public ::testing::TestWithParam<ConformanceCase> {
protected:
    void SetUp() override { ui::setBackend(&backend); }
    void TearDown() override { ui::setBackend(nullptr); }

    ui::win32::Win32Backend backend;
};

TEST_P(Win32Conformance, BehavesAsTheInMemoryWindows) {
    NoticeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    HWND window = static_cast<HWND>(dialog.peer().nativeHandle());
    GetParam().run(dialog, UserActions{[window](int id, char ch) {
                                           SendMessageA(GetDlgItem(window, id), WM_CHAR, static_cast<unsigned char>(ch), 1);
                                       },
                                       [window](int id) { SendMessageA(GetDlgItem(window, id), BM_CLICK, 0, 0); }});
}

INSTANTIATE_TEST_SUITE_P(Backend, Win32Conformance, ::testing::ValuesIn(conformanceCases()), caseName);

}  // namespace
}  // namespace ticora::test
