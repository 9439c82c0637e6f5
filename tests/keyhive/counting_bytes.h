// Bytes that count up from a first value, so a byte that lands in the wrong
// place, twice or not at all shows in a comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace keyhive::test {

inline std::vector<uint8_t> counting(size_t size, uint8_t first) {
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

}  // namespace keyhive::test
