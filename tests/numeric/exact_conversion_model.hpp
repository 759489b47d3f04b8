// SPDX-License-Identifier: MIT
#pragma once
// An exact-rational model of the decimal conversion's arithmetic, written
// with GMP and independent of the product's tables and code: every rounding
// is done on the exact value (the shift-and-add-one rounding of N, each
// product of the scale factor, the product or quotient to 53 bits with an
// unbounded exponent, and the second rounding of a quotient below 2^-1022).
#include <cstdint>

#include "decimal_outcome.hpp"

namespace fpshow::testing {

// The double nearest to 10^n, 0 ≤ n ≤ 308.
double nearest_power_of_ten(int n);

// The scale factor for 10^a, 0 ≤ a ≤ 308: the greedy product of the nearest
// doubles to 10^216, 10^108, 10^54, 10^27, 10^14, 10^8, 10^4, then 10s, each
// product rounded to nearest even.
double model_scale_factor(int a);

// The outcome for the value n × 10^k, where n (1 ≤ n < 10^17, no trailing
// zero) are the kept digits; negative, exempt (letter Q) and range_test as
// in the field. Includes the leading-exponent test.
DecimalOutcome model_conversion(std::uint64_t n, int k, bool negative, bool exempt,
                                bool range_test);

}  // namespace fpshow::testing
