#pragma once

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size& other) const { return cx == other.cx && cy == other.cy; }
};

// Red, green and blue in the platform's COLORREF order (red in the low byte).
using Colour = unsigned long;
constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) | (static_cast<Colour>(blue) << 16);
}

}  // namespace ui
