// A complete new program proposed from its total time alone.
#pragma once

#include "model/time_program.h"
#include "model/time_table.h"

#include <cstdint>

// For a total of 0 .. 99:59. The program has an empty name and automatic
// naming, so the Edit Time dialog names it when it opens. Over and stop lie
// 30 s and 5 min after the total; Count Up puts green and yellow before the
// total by rules that round to whole minutes for longer programs, Count Down
// starts green at once and yellow at one sixth of the total left.
TimeProgram deriveProgramFromTotal(TableKind kind, int32_t total);
