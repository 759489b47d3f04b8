#include "conversion/exponent.hpp"

#include <cmath>

#include "conversion/log_step.hpp"

namespace fpshow {

void find_exponent(double Y, double& L, std::int32_t& E) {
  const LogValue lambda = log_step(std::fabs(Y));
  L = log_quotient(lambda);
  // T = q cut to an integer, exact; |q| <= 1075. For q in (-1, 0) T is -0,
  // which compares greater than q: E = -1.
  const double T = std::trunc(L);
  E = static_cast<std::int32_t>(T);
  if (T > L) E = E - 1;
}

}  // namespace fpshow
