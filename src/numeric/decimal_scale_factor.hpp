// SPDX-License-Identifier: MIT
#pragma once
// The scale factor P ≈ 10^a of the decimal conversion, built greedily from
// the power table: 10^216, 10^108, ..., 10^4 each at most once while a is at
// least the entry's power, then 10 as often as a still holds (at most three
// times, since the greedy steps leave a < 4). Every product is rounded to
// the nearest double; for 0 ≤ a ≤ 308 (all the conversion asks for) P stays
// below 1.8e308 and never overflows.
#include <array>
#include <cstdint>

#include "numeric/power_of_ten_table.hpp"

namespace fpshow {

struct ScaleFactor {
  double value = 1.0;
  // The powers multiplied in, in order; used[0..count).
  std::array<std::int16_t, 10> used{};
  std::uint8_t count = 0;
};

// 0 ≤ a ≤ 431 (the sum of the table's seven larger powers plus three).
constexpr ScaleFactor build_scale_factor(int a) noexcept {
  ScaleFactor factor;
  for (std::size_t i = 0; i < kTenIndex && a > 0; ++i) {
    const PowerOfTen& entry = kPowersOfTen[i];
    if (a >= entry.power) {
      factor.value *= entry.value;
      factor.used[factor.count++] = entry.power;
      a -= entry.power;
    }
  }
  // a < 4 here whenever it started at most 431.
  while (a > 0) {
    factor.value *= kPowersOfTen[kTenIndex].value;
    factor.used[factor.count++] = kPowersOfTen[kTenIndex].power;
    --a;
  }
  return factor;
}

// The largest a the conversion scales by: |k| ≤ 308, or |k| − 216 ≤ 108
// after the first division by 10^216.
inline constexpr int kMaxScalePower = 308;

// build_scale_factor(a).value for every 0 ≤ a ≤ 308, computed by the compiler
// with the same IEEE roundings, so that a conversion looks its factor up
// instead of multiplying up to ten times. The test recomputes all of them
// with GMP.
inline constexpr std::array<double, kMaxScalePower + 1> kScaleFactors = [] {
  std::array<double, kMaxScalePower + 1> values{};
  for (int a = 0; a <= kMaxScalePower; ++a)
    values[static_cast<std::size_t>(a)] = build_scale_factor(a).value;
  return values;
}();

// The scale factor for 0 ≤ a ≤ 308.
inline double scale_factor(int a) noexcept { return kScaleFactors[static_cast<std::size_t>(a)]; }

}  // namespace fpshow
