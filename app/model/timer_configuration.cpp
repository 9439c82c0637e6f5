/*
 * Maps a TableKind to its table: CountUp to the first table, and any other value to the second.
 */
#include "model/timer_configuration.h"

TimeTable& tableOf(TimerConfiguration& config, TableKind kind) {
    return config.tables[static_cast<int>(kind) == 0 ? 0 : 1];
}

const TimeTable& tableOf(const TimerConfiguration& config, TableKind kind) {
    return config.tables[static_cast<int>(kind) == 0 ? 0 : 1];
}
