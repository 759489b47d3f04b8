#include "conversion/fraction_digits.hpp"

#include <cmath>
#include <cstddef>

#include "conversion/power_of_two.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {

void find_fraction_digits(double Y, std::int32_t E, std::int32_t N, double& F, DigitArray& B) {
  // 2^-E is beyond the double range; tested here so that -E cannot overflow.
  if (E <= -1024) report_failure(failures::kOverflow);
  const double P = power_of_two(-E);
  // Exact: P is a power of two and |Y| P lies in [1/2, 2).
  F = std::fabs(Y) * P;
  const std::int32_t count = N < kDigitCount ? N : kDigitCount;
  // p = 2^(1-I): halving is exact, as 2^(1-I) ≥ 2^-31 is a normal double.
  double p = 1.0;
  for (std::int32_t I = 1; I <= count; ++I, p *= 0.5) {
    const std::int32_t digit = p > F ? 0 : 1;
    B[static_cast<std::size_t>(I)] = digit;
    // Exact: F < 2^(2-I) holds before, F < 2^(1-I) after.
    F = F - digit * p;
  }
}

}  // namespace fpshow
