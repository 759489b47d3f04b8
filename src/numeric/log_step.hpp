// SPDX-License-Identifier: MIT
#pragma once
// The logarithm step of the exponent search: lambda = ln2_64 * log2 x
// correctly rounded to a 64-bit significand, and the quotient
// q = lambda / ln2_64 rounded once to 53 bits. Portable: exact integer
// arithmetic only, the same bits on every host.
#include <cstdint>

namespace fpshow {

// ln 2 rounded to nearest to 64 bits: 0xB17217F7D1CF79AC * 2^-64
// = 0.693147180559945309428690474184... (ln 2 = 0.693147180559945309417232...;
// the rounding is upward by 0.66 units of the last place).
inline constexpr std::uint64_t kLn2Significand = 0xB17217F7D1CF79ACu;

// A logarithm with a 64-bit significand: (-1)^negative * significand * 2^exponent,
// significand in [2^63, 2^64), or significand 0 for the value 0.
struct LogValue {
  bool negative = false;
  std::uint64_t significand = 0;
  std::int32_t exponent = 0;
  friend constexpr bool operator==(const LogValue&, const LogValue&) = default;
};

// lambda = ln2_64 * log2 x rounded to nearest (ties to even) to 64 bits; for
// x = 2 that is ln2_64 exactly. x = +-0 is the failure kLogOfZero, a negative
// x or NaN kLogOfNegative, +infinity kOverflow.
LogValue log_step(double x);

// lambda / ln2_64 rounded once to 53 bits, ties to even, by exact integer
// division with remainder. A zero lambda gives +0.
double log_quotient(const LogValue& lambda);

// q = log_quotient(log_step(x)) and floor(q), in one call.
struct LogQuotient {
  double q;
  std::int32_t floor;
};
LogQuotient log_step_quotient(double x);

namespace detail {
// The evaluations behind log_step, for a positive finite x. Each stores its
// nearest 64-bit rounding in lambda and returns whether its error bound
// proves that rounding correct: the quick one with a 64-bit series (error
// below 2^-76 absolute; never decides within 2^-15 of 1), the fast one, which
// tries the quick one and then 128-bit fixed point (below 2^-106 absolute,
// or 2^-106 relative next to 1), and the accurate one in 256 bits (below 4
// units of 2^-244 absolute, 3 units relative next to 1).
bool log_lambda_quick(double x, LogValue& lambda) noexcept;
bool log_lambda_fast(double x, LogValue& lambda) noexcept;
bool log_lambda_256(double x, LogValue& lambda) noexcept;
}  // namespace detail

}  // namespace fpshow
