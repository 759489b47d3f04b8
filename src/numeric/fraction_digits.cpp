// SPDX-License-Identifier: MIT
#include "numeric/fraction_digits.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "numeric/arithmetic_fault.hpp"
#include "numeric/power_of_two.hpp"

namespace fpshow {
namespace {

// The eight binary digits of every byte, most significant first.
constexpr auto kByteDigits = [] {
  std::array<std::array<std::int32_t, 8>, 256> digits{};
  for (std::size_t n = 0; n < 256; ++n) {
    for (std::size_t b = 0; b < 8; ++b)
      digits[n][b] = static_cast<std::int32_t>((n >> (7 - b)) & 1u);
  }
  return digits;
}();

// B(1) to B(32) from q, B(1) its bit 31: four copies of eight digits.
[[gnu::always_inline]] inline void spread_digits(std::uint32_t q, DigitArray& B) noexcept {
  static_assert(kDigitCount == 32);
  std::memcpy(&B[1], kByteDigits[q >> 24].data(), sizeof kByteDigits[0]);
  std::memcpy(&B[9], kByteDigits[(q >> 16) & 0xFFu].data(), sizeof kByteDigits[0]);
  std::memcpy(&B[17], kByteDigits[(q >> 8) & 0xFFu].data(), sizeof kByteDigits[0]);
  std::memcpy(&B[25], kByteDigits[q & 0xFFu].data(), sizeof kByteDigits[0]);
}

}  // namespace

void find_fraction_digits(double Y, std::int32_t E, std::int32_t N, double& F, DigitArray& B) {
  // 2^-E is beyond the double range; tested here so that -E cannot overflow.
  if (E <= -1024) raise_arithmetic_fault(ArithmeticFault::kOverflow);
  const double P = power_of_two(-E);
  // Exact: P is a power of two and |Y| P lies in [1/2, 2).
  F = std::fabs(Y) * P;
  const std::int32_t count = N < kDigitCount ? N : kDigitCount;
  if (count >= 1 && F < 2.0) {
    // 0 ≤ F < 2: the digits the loop below peels off one by one are the
    // binary digits of F from 2^0 down. q = floor(F 2^(count-1)) < 2^32 holds
    // them all at once: scaling by a power of two is exact and the conversion
    // truncates. The remainder F - q 2^(1-count) is the bits of F below the
    // last digit, representable, so the subtraction is exact.
    // Signed conversions: q < 2^32, and they are single instructions where
    // the unsigned ones are not.
    const double scale = power_of_two(count - 1);
    const auto q = static_cast<std::int64_t>(F * scale);
    if (count == kDigitCount) {
      spread_digits(static_cast<std::uint32_t>(q), B);
    } else {
      for (std::int32_t I = 1; I <= count; ++I) {
        B[static_cast<std::size_t>(I)] = static_cast<std::int32_t>((q >> (count - I)) & 1u);
      }
    }
    F = F - static_cast<double>(q) * power_of_two(1 - count);
    return;
  }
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
