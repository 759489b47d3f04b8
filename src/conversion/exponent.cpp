#include "conversion/exponent.hpp"

#include <cmath>

#include "conversion/log_step.hpp"

namespace fpshow {

void find_exponent(double Y, double& L, std::int32_t& E) {
  const LogValue lambda = log_step(std::fabs(Y));
  L = log_quotient(lambda);
  // T = q cut to an integer (the conversion rounds toward zero and is
  // exact, |q| <= 1075); a negative q with a fraction lies below T, so E is
  // one less: E = floor(q), and -1 for q in (-1, 0).
  E = static_cast<std::int32_t>(L);
  const double T = static_cast<double>(E);
  if (T > L) E = E - 1;
}

}  // namespace fpshow
