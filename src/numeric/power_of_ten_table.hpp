// SPDX-License-Identifier: MIT
#pragma once
// The eight powers of ten that the decimal conversion scales by, each held
// as the double nearest to it (ties cannot occur: no power of ten above
// 10^22 lies halfway between two doubles). Up to 10^22 a power of ten is a
// double exactly; 10^27 and above are rounded, and their error is part of
// the conversion's result (1E308 comes out one unit below the nearest double).
// tests/numeric/power_of_ten_table_test.cpp recomputes every entry with GMP
// and prints the line to put here when one differs.
#include <array>
#include <cstdint>

namespace fpshow {

struct PowerOfTen {
  std::int16_t power;  // n
  double value;        // the double nearest to 10^n
};

// In the order the scale factor takes them: largest power first.
inline constexpr std::array<PowerOfTen, 8> kPowersOfTen{{
    {216, 0x1.734e940c6f9c6p+717},  // 1.0000000000000000214215469580419574e216 (10^216 rounded up)
    {108, 0x1.b403dcc834e12p+358},  // 1.0000000000000000339989917130028246e108 (10^108 rounded up)
    {54, 0x1.4e1878814c9cep+179},   // 1.0000000000000000782915404045962438e54 (10^54 rounded up)
    {27, 0x1.9d971e4fe8402p+89},    // 1000000000000000013287555072 (10^27 rounded up)
    {14, 0x1.6bcc41e900000p+46},    // 100000000000000 exactly
    {8, 0x1.7d78400000000p+26},     // 100000000 exactly
    {4, 0x1.3880000000000p+13},     // 10000 exactly
    {1, 0x1.4000000000000p+3},      // 10 exactly
}};

// Index of 10^216 and of 10 in the table.
inline constexpr std::size_t kLargestPowerIndex = 0;
inline constexpr std::size_t kTenIndex = 7;

}  // namespace fpshow
