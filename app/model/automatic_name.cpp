/*
 * Builds a program's automatic display name from its time texts: Count Up from the green and total
 * times, Count Down from the total alone. A green or total outside 0 to MAX_TIME_SECONDS gives an
 * empty name for Count Up and a single blank for Count Down; an unparsable Count Up total counts
 * as 0.
 */
#include "model/automatic_name.h"

#include "model/time_value.h"

#include <cstdio>

namespace {

bool inRange(int32_t seconds) {
    return seconds >= 0 && seconds <= MAX_TIME_SECONDS;
}

std::string printed(const char* format, int32_t x, int32_t y) {
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<int>(x), static_cast<int>(y));
    return text;
}

// Right-aligns x and left-aligns y in two positions each.
std::string padded(const std::string& text, int32_t x, int32_t y) {
    return (x < 10 ? " " : "") + text + (y < 10 ? " " : "");
}

std::string countUpName(std::string_view greenText, std::string_view totalText) {
    const int32_t green = parseTime(greenText);
    int32_t total = parseTime(totalText);
    if (total == TIME_INVALID)
        total = 0;
    if (!inRange(green) || !inRange(total))
        return std::string();
    const int32_t greenMinutes = minutesOf(green);
    const int32_t totalMinutes = minutesOf(total);
    // Green 5 s with total 30 s gives " 5:_30"; green 45 s with total 120 s gives "45:-2 "; green
    // 90 s with total 300 s gives " 1-5 ".
    if (greenMinutes == 0 && totalMinutes == 0)
        return padded(printed("%d:_%d", green, total), green, total);
    if (greenMinutes == 0)
        return padded(printed("%d:-%d", green, totalMinutes), green, totalMinutes);
    if (totalMinutes >= 1)
        return padded(printed("%d-%d", greenMinutes, totalMinutes), greenMinutes, totalMinutes);
    // Green after the total: the dialog refuses such a program anyway.
    return std::string();
}

std::string countDownName(std::string_view totalText) {
    const int32_t total = parseTime(totalText);
    if (!inRange(total))
        return " ";
    const int32_t minutes = minutesOf(total);
    // 7 s gives " 0:07 ", 125 s gives " 2:05 ", and 754 s gives "12:34 ": the leading blank is
    // dropped from ten minutes on.
    if (minutes == 0)
        return printed(" 0:%.2d ", total, 0);
    if (minutes <= 9)
        return printed(" %d:%.2d ", minutes, total % 60);
    return printed("%d:%.2d ", minutes, total % 60);
}

}  // namespace

int32_t minutesOf(int32_t seconds) {
    // Whole minutes by truncation; any value below 60, negatives included, gives 0.
    return seconds < 60 ? 0 : seconds / 60;
}

std::string makeAutomaticName(TableKind kind, std::string_view firstText, std::string_view thirdText) {
    if (kind == TableKind::CountUp)
        return countUpName(firstText, thirdText);
    return countDownName(firstText);
}
