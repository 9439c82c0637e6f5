/*
 * Proposes the other four times of a program from its total alone. Over and stop are fixed offsets
 * after the total, and green and yellow follow rules that depend on the table.
 */
#include "model/new_program.h"

namespace {

constexpr int32_t OVER_AFTER_TOTAL = 30;
constexpr int32_t STOP_AFTER_TOTAL = 300;

int32_t countUpGreen(int32_t total) {
    if (total < 180)
        return total / 2;
    if (total < 420)
        return total - 60;
    if (total < 900)
        return total - 120;
    // 80 % of the total, to the nearest whole minute.
    return (2 * total + 75) / 150 * 60;
}

int32_t countUpYellow(int32_t total, int32_t green) {
    const int32_t mid = total - (total - green) / 2;
    if (total < 420)
        return mid;
    // Rounds the midpoint to the nearest minute: a midpoint of 890 becomes (920 / 60) * 60 = 900.
    return (mid + 30) / 60 * 60;
}

int16_t stored(int32_t seconds) {
    return static_cast<int16_t>(seconds);
}

}  // namespace

TimeProgram deriveProgramFromTotal(TableKind kind, int32_t total) {
    TimeProgram p = EMPTY_PROGRAM;
    if (kind == TableKind::CountUp) {
        const int32_t green = countUpGreen(total);
        p.startTime = stored(green);
        p.sumUpTime = stored(countUpYellow(total, green));
    } else {
        p.startTime = 0;
        // Yellow leaves one sixth of the total: a total of 600 gives 600 - 100 = 500.
        p.sumUpTime = stored(total - (10 * total) / 60);
    }
    p.stopTime = stored(total);
    p.blinkTime = stored(total + OVER_AFTER_TOTAL);
    p.haltTime = stored(total + STOP_AFTER_TOTAL);
    return p;
}
