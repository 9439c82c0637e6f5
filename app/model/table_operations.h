// Queries and changes on one table of the configuration. The changes that
// the user makes set tablesChanged; clearTable and compact do not, because
// they only prepare or tidy a table (before a file is read, before the list
// is shown) without changing the programs it holds.
#pragma once

#include "model/timer_configuration.h"

constexpr int NO_FREE_SLOT = -1;

// Number of non-empty slots over all 64 (gaps are skipped, not counted).
int countPrograms(const TimerConfiguration& config, TableKind kind);

// First slot whose start, sum-up, stop and blink times are all 0, or
// NO_FREE_SLOT. The name and the halt time are not looked at, so a named
// program whose times are all 0 may be offered for overwriting.
int findFreeSlot(const TimerConfiguration& config, TableKind kind);

void clearTable(TimerConfiguration& config, TableKind kind);

// Moves the programs to slots 0 .. n-1 in their order; a slot with an empty
// name counts as empty even when it holds times, and is overwritten.
void compact(TimerConfiguration& config, TableKind kind);

// The changes below refuse a slot outside the table (false, nothing changes).

// Deletes slot i and moves the slots after it up by one.
bool removeAt(TimerConfiguration& config, TableKind kind, int slot);

// Exchanges slots i and i+1.
bool swapAdjacent(TimerConfiguration& config, TableKind kind, int slot);

// Stores an edited or added program into a slot.
bool replaceAt(TimerConfiguration& config, TableKind kind, int slot, const TimeProgram& program);

// Replaces a whole table, as an upload from the device does.
void replaceTable(TimerConfiguration& config, TableKind kind, const TimeTable& table);
