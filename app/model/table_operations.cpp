/*
 * Each operation picks its table through tableOf and works on its TABLE_SLOTS programs in place.
 * An operation that takes a slot index checks it first and leaves the table untouched when it is
 * out of range.
 */
#include "model/table_operations.h"

#include <utility>

namespace {

bool isSlot(int slot) {
    return slot >= 0 && slot < TABLE_SLOTS;
}

}  // namespace

int countPrograms(const TimerConfiguration& config, TableKind kind) {
    int count = 0;
    for (const TimeProgram& program : tableOf(config, kind))
        if (!isEmptySlot(program))
            ++count;
    return count;
}

int findFreeSlot(const TimerConfiguration& config, TableKind kind) {
    const TimeTable& table = tableOf(config, kind);
    for (int i = 0; i < TABLE_SLOTS; ++i) {
        const TimeProgram& p = table[i];
        if (p.startTime == 0 && p.sumUpTime == 0 && p.stopTime == 0 && p.blinkTime == 0)
            return i;
    }
    return NO_FREE_SLOT;
}

void clearTable(TimerConfiguration& config, TableKind kind) {
    tableOf(config, kind).fill(EMPTY_PROGRAM);
}

void compact(TimerConfiguration& config, TableKind kind) {
    TimeTable& table = tableOf(config, kind);
    int next = 0;
    // next never passes k, so programs only move toward the front and keep their order, and each
    // slot they leave is emptied. Example: programs in slots 1 and 3 end up in slots 0 and 1.
    for (int k = 0; k < TABLE_SLOTS; ++k) {
        if (isEmptySlot(table[k]))
            continue;
        if (k != next) {
            table[next] = table[k];
            table[k] = EMPTY_PROGRAM;
        }
        ++next;
    }
}

bool removeAt(TimerConfiguration& config, TableKind kind, int slot) {
    if (!isSlot(slot))
        return false;
    TimeTable& table = tableOf(config, kind);
    // Shifting every later slot up closes the gap, and the last slot gets EMPTY_PROGRAM because
    // nothing follows it. Removing slot 62 copies slot 63 down and then empties slot 63.
    for (int k = slot; k < TABLE_SLOTS - 1; ++k)
        table[k] = table[k + 1];
    table[TABLE_SLOTS - 1] = EMPTY_PROGRAM;
    config.tablesChanged = true;
    return true;
}

bool swapAdjacent(TimerConfiguration& config, TableKind kind, int slot) {
    // Checking slot + 1 refuses the last slot, which has no neighbour to swap with.
    if (!isSlot(slot) || !isSlot(slot + 1))
        return false;
    TimeTable& table = tableOf(config, kind);
    std::swap(table[slot], table[slot + 1]);
    config.tablesChanged = true;
    return true;
}

bool replaceAt(TimerConfiguration& config, TableKind kind, int slot, const TimeProgram& program) {
    if (!isSlot(slot))
        return false;
    tableOf(config, kind)[slot] = program;
    config.tablesChanged = true;
    return true;
}

void replaceTable(TimerConfiguration& config, TableKind kind, const TimeTable& table) {
    tableOf(config, kind) = table;
    config.tablesChanged = true;
}
