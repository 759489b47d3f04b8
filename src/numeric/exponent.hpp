// SPDX-License-Identifier: MIT
#pragma once
// The binary exponent of Y, found from logarithms as the dialogue shows it:
// floor of ln|Y| / ln 2 with both logarithms held to 64 bits, which is one
// more than the exponent of the bit pattern just below many powers of two.
#include <cmath>
#include <cstdint>

#include "numeric/log_step.hpp"

namespace fpshow {

// L = q, the quotient of the logarithm step for |Y|; E = floor(q).
// |Y| = 0 is the failure kLogOfZero. Inline: once per turn, a call less.
inline void find_exponent(double Y, double& L, std::int32_t& E) {
  const LogQuotient quotient = log_step_quotient(std::fabs(Y));
  L = quotient.q;
  E = quotient.floor;
}

}  // namespace fpshow
