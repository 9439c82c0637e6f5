/*
 * Converts between stored and displayed times. Count Up keeps them as they are. Count Down
 * subtracts green and yellow from the total and adds over and stop to it, and fromDisplayTimes
 * reverses that arithmetic.
 */
#include "model/display_times.h"

namespace {

// The dialogs keep their values within 0 .. 5999; anything else is wrapped
// into the 16-bit field as the record's width dictates, without overflow.
int16_t truncated(uint32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

uint32_t u(int32_t v) {
    return static_cast<uint32_t>(v);
}

}  // namespace

DisplayTimes toDisplayTimes(const TimeProgram& p, TableKind kind) {
    if (kind == TableKind::CountUp)
        return {p.startTime, p.sumUpTime, p.stopTime, p.blinkTime, p.haltTime};
    // Example: a stored stop of 600 and start of 120 show total 10:00 and green 8:00.
    const int32_t total = p.stopTime;
    return {total - p.startTime, total - p.sumUpTime, total, p.blinkTime - total,
            p.haltTime - total};
}

void fromDisplayTimes(const DisplayTimes& t, TableKind kind, TimeProgram& p) {
    if (kind == TableKind::CountUp) {
        p.startTime = truncated(u(t.green));
        p.sumUpTime = truncated(u(t.yellow));
        p.stopTime = truncated(u(t.total));
        p.blinkTime = truncated(u(t.over));
        p.haltTime = truncated(u(t.stop));
        return;
    }
    // Unsigned 32-bit arithmetic wraps here instead of overflowing.
    p.startTime = truncated(u(t.total) - u(t.green));
    p.sumUpTime = truncated(u(t.total) - u(t.yellow));
    p.stopTime = truncated(u(t.total));
    p.blinkTime = truncated(u(t.total) + u(t.over));
    p.haltTime = truncated(u(t.total) + u(t.stop));
}
