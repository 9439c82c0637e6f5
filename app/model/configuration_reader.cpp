#include "model/configuration_text.h"

#include "model/display_name.h"

#include <array>
#include <cstdint>

namespace {

// Only the name, the flag and the five times are used; further fields of a
// line, however many, are passed over.
constexpr int RECORD_FIELDS = 7;
constexpr int RECORD_LINES = TABLE_KINDS * TABLE_SLOTS;

using RecordFields = std::array<std::string, RECORD_FIELDS>;

// A double quote toggles quoting; inside quotes a comma is kept and a pair of
// double quotes yields one. The count restarts with every field.
RecordFields splitFields(std::string_view line) {
    RecordFields fields;
    int field = 0;
    int quotes = 0;
    for (const char ch : line) {
        if (ch == '"') {
            if (quotes % 2 == 0 && quotes != 0)
                fields[field] += '"';
            ++quotes;
        } else if (ch == ',' && quotes % 2 == 0) {
            if (++field == RECORD_FIELDS)
                break;
            quotes = 0;
        } else {
            fields[field] += ch;
        }
    }
    return fields;
}

bool isWhiteSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Read like the C library's atoi: blanks, an optional sign, the digits up to
// the first other character, 0 without digits. Unlike atoi it never overflows:
// the value wraps in 32 bits, which leaves the low bits that a field keeps the
// same on every platform.
uint32_t leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    return negative ? 0u - value : value;
}

int16_t timeField(const std::string& text) {
    return static_cast<int16_t>(static_cast<uint16_t>(leadingInteger(text)));
}

TimeProgram recordOf(const RecordFields& fields) {
    TimeProgram program{};
    storeName(program, fields[0]);
    program.manualName = static_cast<int8_t>(static_cast<uint8_t>(leadingInteger(fields[1])));
    program.startTime = timeField(fields[2]);
    program.sumUpTime = timeField(fields[3]);
    program.stopTime = timeField(fields[4]);
    program.blinkTime = timeField(fields[5]);
    program.haltTime = timeField(fields[6]);
    return program;
}

}  // namespace

void storeRecordLines(std::string_view data, TimerConfiguration& config) {
    const std::size_t size = data.size();
    std::size_t position = 0;
    int records = 0;
    // Even empty data holds one (empty) line.
    do {
        std::size_t end = position;
        while (end < size && data[end] != '\n' && data[end] != '\0')
            ++end;
        if (records < RECORD_LINES) {
            const RecordFields fields = splitFields(data.substr(position, end - position));
            if (fields[0].empty() || fields[0][0] != ';') {
                config.tables[records / TABLE_SLOTS][records % TABLE_SLOTS] = recordOf(fields);
                ++records;
            }
        }
        // One line feed right after a line is passed over, so a file without
        // carriage returns may hold a blank line between records.
        position = end + 1;
        if (position < size && data[position] == '\n')
            ++position;
    } while (position < size);
}

bool allNamesTranslatable(const TimerConfiguration& config) {
    for (const TimeTable& table : config.tables)
        for (const TimeProgram& program : table)
            if (!isEmptySlot(program) && !encodeName(nameOf(program)).translatable)
                return false;
    return true;
}
