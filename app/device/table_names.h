// How the progress texts name a table.
#pragma once

#include "model/time_table.h"

// "count up" or "count down".
const char* tableWords(TableKind kind);
