// The edit-field cases on the in-memory windows.
#include "edit_field_conformance.h"

#include "ui/framework/headless/headless_backend.h"

namespace ticora::test {
namespace {

TEST(HeadlessEditFields, BehaveAsThePlatformsFields) {
    ui::headless::HeadlessBackend backend;
    ui::setBackend(&backend);
    {
        NoticeDialog dialog;
        ASSERT_TRUE(dialog.Create());
        ui::headless::HeadlessWindow& w = *backend.window(dialog);
        checkEditFieldConformance(dialog, UserActions{[&w](int id, char ch) { w.type(id, std::string(1, ch)); },
                                                      [&w](int id) { w.click(id); }});
    }
    ui::setBackend(nullptr);
}

}  // namespace
}  // namespace ticora::test
