// SPDX-License-Identifier: MIT
// The exponent search and the fraction digits: the worked turns, the edges
// next to powers of two, and the limits of the double range.
#include "numeric/exponent.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "numeric/cycle_storage.hpp"
#include "numeric/fraction_digits.hpp"
#include "numeric/power_of_two.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

struct Analysis {
  std::int32_t E = 0;
  double L = 0.0;
  double F = 0.0;
  DigitArray B{};
};

Analysis analyse(double Y) {
  Analysis a;
  find_exponent(Y, a.L, a.E);
  find_fraction_digits(Y, a.E, kDigitCount, a.F, a.B);
  return a;
}

// B(1) to B(32) grouped as the digits record shows them: "1.100 1100 ...".
std::string grouped(const DigitArray& B) {
  std::string text = std::to_string(B[1]) + ".";
  for (std::size_t I = 2; I <= 32; ++I) {
    text += static_cast<char>('0' + B[I]);
    if (I % 4 == 0 && I != 32) text += ' ';
  }
  return text;
}

double below(double x, int steps) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(steps));
}

const char* const kOneThenZeros = "1.000 0000 0000 0000 0000 0000 0000 0000";
const char* const kZeroThenOnes = "0.111 1111 1111 1111 1111 1111 1111 1111";
const char* const kAllOnes = "1.111 1111 1111 1111 1111 1111 1111 1111";

TEST(Analysis, WorkedTurnsAndEdges) {
  const struct {
    double Y;
    std::int32_t E;
    const char* digits;
  } cases[] = {
      // Worked turns of the dialogue.
      {1.0, 0, kOneThenZeros},
      {-1.0, 0, kOneThenZeros},
      {0.1, -4, "1.100 1100 1100 1100 1100 1100 1100 1100"},
      {2.5, 1, "1.010 0000 0000 0000 0000 0000 0000 0000"},
      {-2.5, 1, "1.010 0000 0000 0000 0000 0000 0000 0000"},
      {123.456, 6, "1.111 0110 1110 1001 0111 1000 1101 0100"},
      {1.5, 0, "1.100 0000 0000 0000 0000 0000 0000 0000"},
      // Just below a power of two the rounded quotient reaches the power:
      // E one above the bit pattern's exponent, the fraction in [1/2, 1).
      {1.0 - 0x1p-53, -1, kAllOnes},  // q tiny negative: T = -0 > L
      {8.0 - 0x1p-50, 3, kZeroThenOnes},
      {0.25 - 0x1p-55, -2, kZeroThenOnes},
      {3.4028234663852886e38, 127, "1.111 1111 1111 1111 1111 1111 0000 0000"},
      // Far enough below, the exponent of the bit pattern.
      {8.0 - 0x1p-49, 2, kAllOnes},
      {0.25 - 0x1p-54, -3, kAllOnes},
      {4.0 - 0x1p-51, 1, kAllOnes},  // too close to 4 for j = 1 to lift it
      // Just above powers of two, and the denormal power 2^-1023.
      {1.0 + 0x1p-52, 0, kOneThenZeros},
      {0x1p-1023, -1023, kOneThenZeros},
      {0x1p1023, 1023, kOneThenZeros},
  };
  for (const auto& c : cases) {
    const Analysis a = analyse(c.Y);
    EXPECT_EQ(a.E, c.E) << c.Y;
    EXPECT_EQ(grouped(a.B), c.digits) << c.Y;
  }
}

TEST(Analysis, QuotientAndRemainderAtOne) {
  // |Y| = 1: lambda = 0, q = +0.
  Analysis a = analyse(1.0);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.L), 0u);
  EXPECT_EQ(a.F, 0.0);
  // 1 - 2^-53: F = 2 - 2^-52 at the start, 2^-31 - 2^-52 after 32 digits.
  a = analyse(1.0 - 0x1p-53);
  EXPECT_LT(a.L, 0.0);
  EXPECT_GT(a.L, -0x1p-50);
  EXPECT_EQ(a.F, 0x1p-31 - 0x1p-52);
  // The remainder after 32 digits of 0.1 is what the digits dropped.
  a = analyse(0.1);
  EXPECT_EQ(a.F, 0.1 * 16 - std::ldexp(std::floor(std::ldexp(0.1 * 16, 31)), -31));
}

TEST(Analysis, EveryPowerOfTwoGivesItsExponent) {
  for (int k = -1074; k <= 1023; ++k) {
    for (double sign : {1.0, -1.0}) {
      double L = 0.0;
      std::int32_t E = 0;
      find_exponent(sign * std::ldexp(1.0, k), L, E);
      EXPECT_EQ(E, k);
      EXPECT_EQ(L, static_cast<double>(k));
    }
    if (k >= -1023) {
      const Analysis a = analyse(std::ldexp(1.0, k));
      EXPECT_EQ(grouped(a.B), kOneThenZeros) << k;
    }
  }
}

// For every k the doubles 2^k - m u (u the spacing just below 2^k) with
// m < ln 2 * 2^j get E = k, where j = floor(log2(k - 1)) for k >= 2 and
// floor(log2 |k|) for k <= -1: that many steps, or one more in the last
// band, where ln 2 * 512 = 354.9 lies within the last bit of the logarithm.
TEST(Analysis, StepsBelowPowersOfTwoLiftedToTheNextExponent) {
  for (int k = -1021; k <= 1023; ++k) {
    const double power = std::ldexp(1.0, k);
    int lifted = 0;
    for (;;) {
      double L = 0.0;
      std::int32_t E = 0;
      find_exponent(below(power, lifted + 1), L, E);
      if (E != k) {
        EXPECT_EQ(E, k - 1) << k;
        break;
      }
      ++lifted;
    }
    const int magnitude = k >= 2 ? k - 1 : -k;
    if (magnitude < 2) {
      EXPECT_EQ(lifted, 0) << k;
      continue;
    }
    const int j = 31 - std::countl_zero(static_cast<std::uint32_t>(magnitude));
    const int expected = static_cast<int>(std::floor(0.6931471805599453 * std::ldexp(1.0, j)));
    if (j == 9) {
      EXPECT_TRUE(lifted == 354 || lifted == 355) << k << ": " << lifted;
    } else {
      EXPECT_EQ(lifted, expected) << k;
    }
  }
}

// Below 2^-1023 the scale 2^-E leaves the double range, except for the
// denormals that the rounding of the exponent lifts to E = -1023: the
// denormal spacing is 2^-51 relative there, so m < ln 2 * 2^7, 88 steps.
TEST(Analysis, LimitsOfTheDoubleRange) {
  double L = 0.0;
  std::int32_t E = 0;
  int lifted = 0;
  for (;; ++lifted) {
    find_exponent(below(0x1p-1023, lifted + 1), L, E);
    if (E != -1023) break;
  }
  EXPECT_EQ(lifted, 88);
  const Analysis last = analyse(below(0x1p-1023, 88));
  EXPECT_EQ(grouped(last.B), kZeroThenOnes);
  for (double Y : {below(0x1p-1023, 89), 0x1p-1024, -0x1p-1024, 1e-308, 0x1p-1074}) {
    find_exponent(Y, L, E);
    EXPECT_LE(E, -1024) << Y;
    double F = 0.0;
    DigitArray B{};
    EXPECT_EQ(testing::failure_of([&] { find_fraction_digits(Y, E, kDigitCount, F, B); }),
              failures::kOverflow)
        << Y;
  }
  EXPECT_EQ(testing::failure_of([&] { find_exponent(0.0, L, E); }), failures::kLogOfZero);
  EXPECT_EQ(testing::failure_of([&] { find_exponent(-0.0, L, E); }), failures::kLogOfZero);
}

TEST(PowerOfTwo, ExactOverTheDoubleRangeAndOverflowAbove) {
  for (int n = -1074; n <= 1023; ++n) EXPECT_EQ(power_of_two(n), std::ldexp(1.0, n)) << n;
  EXPECT_EQ(power_of_two(0), 1.0);
  EXPECT_EQ(power_of_two(-1075), 0.0);
  EXPECT_EQ(power_of_two(-65535), 0.0);
  for (std::int32_t n : {1024, 1074, 65535, INT32_MAX})
    EXPECT_EQ(testing::failure_of([n] { power_of_two(n); }), failures::kOverflow) << n;
}

TEST(FractionDigits, DigitCountBelowOneComputesNoDigit) {
  DigitArray B{};
  B[1] = 7;
  double F = 0.0;
  find_fraction_digits(2.5, 1, 0, F, B);
  EXPECT_EQ(F, 1.25);
  EXPECT_EQ(B[1], 7);
}

}  // namespace
}  // namespace fpshow
