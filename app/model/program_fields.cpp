/*
 * Maps the five displayed times into each table's field order and back. It also gives each field
 * index a heading and a message name from fixed per-kind tables. Count Down puts the total in
 * field 0 and shifts green and yellow after it; over and stop stay in fields 3 and 4.
 */
#include "model/program_fields.h"

namespace {

const char* const COUNT_UP_HEADINGS[PROGRAM_FIELDS] = {"Green", "Yellow", "Total/Red", "Over", "Stop"};
const char* const COUNT_DOWN_HEADINGS[PROGRAM_FIELDS] = {"Total/Red", "Green", "Yellow", "Over", "Stop"};
const char* const COUNT_UP_NAMES[PROGRAM_FIELDS] = {"Green Time", "Yellow Time", "Total/Red Time", "Over Time",
                                                    "Stop Time"};
const char* const COUNT_DOWN_NAMES[PROGRAM_FIELDS] = {"Total/Red Time", "Green Time", "Yellow Time", "Over Time",
                                                      "Stop Time"};

const char* entry(const char* const (&upTable)[PROGRAM_FIELDS], const char* const (&downTable)[PROGRAM_FIELDS],
                  TableKind kind, int field) {
    // An index outside 0 .. 4 returns an empty string instead of reading past the arrays.
    if (field < 0 || field >= PROGRAM_FIELDS)
        return "";
    return kind == TableKind::CountUp ? upTable[field] : downTable[field];
}

}  // namespace

FieldTimes fieldTimesOf(const DisplayTimes& t, TableKind kind) {
    if (kind == TableKind::CountUp)
        return {t.green, t.yellow, t.total, t.over, t.stop};
    return {t.total, t.green, t.yellow, t.over, t.stop};
}

DisplayTimes displayTimesOf(const FieldTimes& f, TableKind kind) {
    if (kind == TableKind::CountUp)
        return {f[0], f[1], f[2], f[3], f[4]};
    // Undoes the Count Down order of fieldTimesOf, so a round trip keeps every time in place.
    return {f[1], f[2], f[0], f[3], f[4]};
}

const char* fieldHeading(TableKind kind, int field) {
    return entry(COUNT_UP_HEADINGS, COUNT_DOWN_HEADINGS, kind, field);
}

const char* fieldMessageName(TableKind kind, int field) {
    return entry(COUNT_UP_NAMES, COUNT_DOWN_NAMES, kind, field);
}
