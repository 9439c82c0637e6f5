// The application's title: the caption of the messages that belong to no
// particular command.
#pragma once

inline constexpr const char* APPLICATION_TITLE = "Ticora Config";
