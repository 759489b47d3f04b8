// SPDX-License-Identifier: MIT
// The exponent and digits read off the bit pattern, held to the logarithm
// step and the digit search wherever the pattern is taken.
#include "numeric/digits_from_bit_pattern.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "numeric/cycle_storage.hpp"
#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"

namespace fpshow {
namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << 52;

PatternDigits general_path(double Y) {
  PatternDigits general{};
  double L = 0.0;
  double F = 0.0;
  DigitArray B{};
  find_exponent(Y, L, general.E);
  find_fraction_digits(Y, general.E, kDigitCount, F, B);
  for (std::size_t I = 1; I <= 32; ++I)
    general.digits |= static_cast<std::uint32_t>(B[I]) << (32 - I);
  return general;
}

// Where the pattern is taken, it gives what the general path gives. Returns
// whether it was taken.
bool check_agrees(std::uint64_t bits) {
  const double Y = std::bit_cast<double>(bits);
  PatternDigits pattern{};
  if (!digits_from_bit_pattern(Y, pattern)) return false;
  const PatternDigits general = general_path(Y);
  EXPECT_EQ(pattern.E, general.E) << std::hexfloat << Y;
  EXPECT_EQ(pattern.digits, general.digits) << std::hexfloat << Y;
  return true;
}

// Every binade, both signs, at the steps below and above its power of two
// where the rounded quotient reaches the power or not (up to 355 steps below
// the largest exponents) and at the edges of the taken band, 2^12 steps
// from either power.
TEST(DigitsFromBitPattern, AgreesNextToEveryPowerOfTwo) {
  const std::uint64_t steps[] = {1, 2, 88, 354, 355, 356, 710, 1024, 4095, 4096, 4097, 8192};
  for (std::uint64_t biased = 1; biased <= 2046; ++biased) {
    const std::uint64_t power = biased << 52;
    for (const std::uint64_t sign : {std::uint64_t{0}, kSignBit}) {
      check_agrees(sign | power);
      for (const std::uint64_t step : steps) {
        check_agrees(sign | (power + step));
        if (biased > 1) check_agrees(sign | (power - step));
      }
    }
  }
}

TEST(DigitsFromBitPattern, AgreesOnRandomValues) {
  constexpr std::uint32_t kSeed = 20261220;
  std::mt19937_64 random(kSeed);
  int taken = 0;
  for (int n = 0; n < 200000; ++n) {
    // Half the patterns anywhere, half within 2^14 steps of a power of two.
    std::uint64_t bits = random();
    if (n % 2 != 0) {
      const std::uint64_t offset = random() & ((std::uint64_t{1} << 14) - 1);
      bits = (bits & ~(kHiddenBit - 1)) + ((n & 2) != 0 ? offset : 0 - offset);
    }
    const double Y = std::bit_cast<double>(bits);
    if (!std::isfinite(Y) || Y == 0.0) {
      PatternDigits pattern{};
      EXPECT_FALSE(digits_from_bit_pattern(Y, pattern)) << std::hexfloat << Y;
      continue;
    }
    // Subnormals are left to the general path, whose digit search needs E
    // above -1024.
    if (std::fabs(Y) < 0x1p-1022) {
      PatternDigits pattern{};
      EXPECT_FALSE(digits_from_bit_pattern(Y, pattern)) << std::hexfloat << Y;
      continue;
    }
    if (check_agrees(bits) && n % 2 == 0) ++taken;
  }
  // The pattern is the common case: of the 100,000 patterns drawn anywhere,
  // all but the one in 1024 that is not finite or subnormal.
  EXPECT_GT(taken, 99000) << "seed " << kSeed;
}

// The band the pattern takes: fraction fields 2^12 to 2^52 - 2^12 of the
// normal doubles, whatever the exponent.
TEST(DigitsFromBitPattern, TakesTheBandAwayFromPowersOfTwo) {
  const struct {
    std::uint64_t fraction;
    bool taken;
  } cases[] = {
      {0, false},
      {4095, false},
      {4096, true},
      {std::uint64_t{1} << 51, true},
      {kHiddenBit - 4096, true},
      {kHiddenBit - 4095, false},
      {kHiddenBit - 1, false},
  };
  for (const std::uint64_t biased : {std::uint64_t{1}, std::uint64_t{1023}, std::uint64_t{2046}}) {
    for (const auto& c : cases) {
      PatternDigits pattern{};
      EXPECT_EQ(digits_from_bit_pattern(std::bit_cast<double>(biased << 52 | c.fraction), pattern),
                c.taken)
          << biased << " " << c.fraction;
    }
  }
  PatternDigits pattern{};
  ASSERT_TRUE(digits_from_bit_pattern(-0.1, pattern));
  EXPECT_EQ(pattern.E, -4);
  EXPECT_EQ(pattern.digits, 0xCCCCCCCCu);
}

}  // namespace
}  // namespace fpshow
