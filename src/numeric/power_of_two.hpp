// SPDX-License-Identifier: MIT
#pragma once
// 2^n as a double, exact wherever it is a double.
#include <bit>
#include <cstdint>

#include "numeric/arithmetic_fault.hpp"

namespace fpshow {

// Exact for -1074 <= n <= 1023 (below -1022 as a denormal); n >= 1024 is the
// failure kOverflow; n <= -1075 gives +0, the rounding of 2^n to a double.
// Inline: built from its bits, it costs less than a call.
inline double power_of_two(std::int32_t n) {
  if (n >= 1024) raise_arithmetic_fault(ArithmeticFault::kOverflow);
  if (n >= -1022) return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
  if (n >= -1074) return std::bit_cast<double>(std::uint64_t{1} << (n + 1074));
  // 2^-1075 is halfway between 0 and 2^-1074 and rounds to the even 0.
  return 0.0;
}

}  // namespace fpshow
