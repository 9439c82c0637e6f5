// The backend contract on the in-memory windows.
#include "backend_conformance.h"

#include "ui/framework/headless/headless_backend.h"

namespace ticora::test {
namespace {

class HeadlessConformance : public ::testing::TestWithParam<ConformanceCase> {
protected:
    // Installed before each test creates its dialog and cleared in TearDown, so no other test runs
    // against this fixture's backend.
    void SetUp() override { ui::setBackend(&backend); }
    void TearDown() override { ui::setBackend(nullptr); }

    ui::headless::HeadlessBackend backend;
};

TEST_P(HeadlessConformance, BehavesAsTheRealWindows) {
    NoticeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ui::headless::HeadlessWindow& w = *backend.window(dialog);
    // The cases act only through UserActions: here each typed character reaches the headless
    // window as a one-character string, and a click goes straight to the control id.
    GetParam().run(dialog, UserActions{[&w](int id, char ch) { w.type(id, std::string(1, ch)); },
                                       [&w](int id) { w.click(id); }});
}

INSTANTIATE_TEST_SUITE_P(Backend, HeadlessConformance, ::testing::ValuesIn(conformanceCases()), caseName);

}  // namespace
}  // namespace ticora::test
