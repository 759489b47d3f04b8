// SPDX-License-Identifier: MIT
#include "numeric/exponent.hpp"

#include <cmath>

#include "numeric/log_step.hpp"

namespace fpshow {

void find_exponent(double Y, double& L, std::int32_t& E) {
  // E = floor(q): q cut to an integer, one less for a negative q with a
  // fraction, so -1 for q in (-1, 0). Taken from q's bits in integers.
  const LogQuotient quotient = log_step_quotient(std::fabs(Y));
  L = quotient.q;
  E = quotient.floor;
}

}  // namespace fpshow
