// SPDX-License-Identifier: MIT
#pragma once
// The fraction |Y| / 2^E and its first N binary digits, peeled off one at a
// time by comparison and subtraction.
#include <cstdint>

#include "numeric/cycle_storage.hpp"

namespace fpshow {

// F = |Y| 2^-E, then for I = 1..N: B(I) = 1 when 2^(1-I) <= F, and F loses
// B(I) 2^(1-I). F ends as the remainder after the last digit. 2^-E beyond
// the double range (E <= -1024) is the failure kOverflow. N below 1 computes
// no digit; N above 32 is limited to the 32 entries of B.
void find_fraction_digits(double Y, std::int32_t E, std::int32_t N, double& F, DigitArray& B);

}  // namespace fpshow
