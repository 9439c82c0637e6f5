// The look the Edit Time and Add Time Program dialogs share: the large font
// of their fields and the fields' background colours.
#pragma once

#include "ui/framework/geometry.h"

inline constexpr const char* DIALOG_FONT_FACE = "Book Antiqua";
constexpr int DIALOG_FONT_POINTS = 16;

constexpr ui::Colour FIELD_BACKGROUND_TIME = ui::rgb(204, 255, 204);
constexpr ui::Colour FIELD_BACKGROUND_NAME = ui::rgb(178, 206, 238);
