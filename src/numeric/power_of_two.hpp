// SPDX-License-Identifier: MIT
#pragma once
// 2^n as a double, exact wherever it is a double.
#include <cstdint>

namespace fpshow {

// Exact for -1074 <= n <= 1023 (below -1022 as a denormal); n >= 1024 is the
// failure kOverflow; n <= -1075 gives +0, the rounding of 2^n to a double.
double power_of_two(std::int32_t n);

}  // namespace fpshow
