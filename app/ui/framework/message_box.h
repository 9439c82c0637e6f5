// Message boxes: the buttons a question offers and the answers it gives.
#pragma once

namespace ui {

enum class MessageButtons { Ok, YesNo, YesNoCancel };

constexpr int ANSWER_OK = 1;
constexpr int ANSWER_CANCEL = 2;
constexpr int ANSWER_YES = 6;
constexpr int ANSWER_NO = 7;

}  // namespace ui
