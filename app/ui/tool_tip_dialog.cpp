/*
 * Answers tool-tip text requests: OnNotify picks them out, OnToolTipNotify finds the control id,
 * and GetToolTipText loads that id's string resource into m_tipText.
 */
#include "ui/tool_tip_dialog.h"

#include "ui/framework/backend.h"

void CToolTipDialog::PreSubclassWindow() { peer().enableToolTips(true); }

bool CToolTipDialog::OnNotify(int, const ui::Notification& notification, intptr_t&) {
    if (notification.code != ui::code::TOOLTIP_NEED_TEXT) return false;
    return OnToolTipNotify(notification);
}

bool CToolTipDialog::OnToolTipNotify(const ui::Notification& request) {
    int controlId = static_cast<int>(request.tool);
    // A tool given as a window is mapped to its control id; id 0 leaves the request unanswered.
    if (request.toolIsWindow) controlId = peer().controlIdOfWindow(request.tool);
    if (controlId == 0) return false;
    return OnToolTipNeedText(controlId, request);
}

bool CToolTipDialog::OnToolTipNeedText(int controlId, const ui::Notification& request) {
    if (!GetToolTipText(controlId, m_tipText)) return false;
    // m_tipText is a member, so the text pointed to outlives this call.
    if (request.tipText) *request.tipText = m_tipText.c_str();
    return true;
}

bool CToolTipDialog::GetToolTipText(int controlId, std::string& text) {
    const std::optional<std::string> loaded = ui::backend().loadString(controlId);
    if (!loaded) return false;
    text = *loaded;
    return true;
}
