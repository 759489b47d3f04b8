// SPDX-License-Identifier: MIT
#include "numeric/fraction_digits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "numeric/cycle_storage.hpp"

namespace fpshow {
namespace {

__extension__ typedef unsigned __int128 u128;

// Reference from the bits of Y alone: |Y| = M 2^k with an integer M, so
// F = M 2^(k-E) and digit I is bit 0 of floor(M 2^(k-E+I-1)); the remainder
// is M 2^(k-E) less the digits, formed exactly in 128-bit integers.
struct Reference {
  DigitArray B{};
  double F = 0;
};

Reference reference(double Y, std::int32_t E, std::int32_t N) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(Y) & ~(std::uint64_t{1} << 63);
  const auto biased = static_cast<std::int32_t>(bits >> 52);
  std::uint64_t M = bits & ((std::uint64_t{1} << 52) - 1);
  std::int32_t k = -1074;
  if (biased != 0) {
    M |= std::uint64_t{1} << 52;
    k = biased - 1075;
  }
  // F 2^(N-1) = M 2^s; the callers keep s within -100 < s < 60.
  const std::int32_t s = k - E + N - 1;
  const u128 scaled = s >= 0 ? u128{M} << s : u128{M} >> -s;
  Reference r;
  for (std::int32_t I = 1; I <= N; ++I) {
    r.B[static_cast<std::size_t>(I)] = static_cast<std::int32_t>((scaled >> (N - I)) & 1u);
  }
  // Remainder: the bits of M 2^s below 2^0 (fewer than 53), times 2^(1-N).
  const u128 low = s >= 0 ? 0 : M & ((u128{1} << -s) - 1);
  r.F = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(low)), s - (N - 1));
  return r;
}

// Random doubles of either sign over the whole range, subnormals included, with E the exponent that
// puts |Y|/2^E in [1, 2) and one more (F in [1/2, 1)), for 32 digits and for fewer.
TEST(FractionDigits, MatchBitsOfTheDouble) {
  constexpr std::uint32_t kSeed = 20240601;
  std::mt19937_64 random(kSeed);
  for (int n = 0; n < 200000; ++n) {
    const std::uint64_t pattern = random();
    const double Y = std::bit_cast<double>(pattern);
    if (!std::isfinite(Y) || Y == 0) continue;
    const std::int32_t exact_E = std::ilogb(Y);
    for (const std::int32_t E : {exact_E, exact_E + 1}) {
      if (E <= -1024) continue;  // 2^-E beyond the double range: the overflow failure
      for (const std::int32_t N : {32, 7, 1}) {
        double F = -1;
        DigitArray B{};
        find_fraction_digits(Y, E, N, F, B);
        const Reference r = reference(Y, E, N);
        ASSERT_EQ(F, r.F) << "seed " << kSeed << " Y bits 0x" << std::hex << pattern << std::dec
                          << " E " << E << " N " << N;
        for (std::int32_t I = 1; I <= N; ++I) {
          ASSERT_EQ(B[static_cast<std::size_t>(I)], r.B[static_cast<std::size_t>(I)])
              << "seed " << kSeed << " Y bits 0x" << std::hex << pattern << std::dec << " E " << E
              << " digit " << I;
        }
      }
    }
  }
}

// The edges: the ends of the normal range, the largest subnormal, 2^-E at
// and below the smallest normal, remainders of zero and of all ones, and
// digit counts around 32 (the digits taken a byte at a time for 32).
TEST(FractionDigits, EdgesOfTheRangeAndOfTheRemainder) {
  const double values[] = {
      DBL_MIN,
      std::nextafter(DBL_MIN, 1.0),
      std::nextafter(DBL_MIN, 0.0),  // largest subnormal
      DBL_MAX,
      0x1p1023,
      1.0,
      std::nextafter(1.0, 2.0),
      std::nextafter(2.0, 1.0),
      1.0 + 0x1p-31,                      // last digit set, remainder zero
      1.0 + 0x1p-31 - 0x1p-52,            // remainder all ones
      std::nextafter(0x1p-30, 0.0) + 1.0  // digits all ones
  };
  for (const double magnitude : values) {
    for (const double Y : {magnitude, -magnitude}) {
      const std::int32_t exact_E = std::ilogb(Y);
      for (const std::int32_t E : {exact_E, exact_E + 1}) {
        if (E <= -1024) continue;
        for (const std::int32_t N : {31, 32, 33, 1000}) {
          double F = -1;
          DigitArray B{};
          find_fraction_digits(Y, E, N, F, B);
          const std::int32_t count = N < 32 ? N : 32;
          const Reference r = reference(Y, E, count);
          EXPECT_EQ(F, r.F) << std::hexfloat << Y << " E " << E << " N " << N;
          EXPECT_FALSE(std::signbit(F)) << std::hexfloat << Y << " E " << E << " N " << N;
          for (std::int32_t I = 1; I <= count; ++I) {
            ASSERT_EQ(B[static_cast<std::size_t>(I)], r.B[static_cast<std::size_t>(I)])
                << std::hexfloat << Y << " E " << E << " N " << N << " digit " << I;
          }
        }
      }
    }
  }
}

// An exponent one too small leaves F ≥ 2: every step subtracts, all digits
// are 1 and F keeps the excess over 2 - 2^-31.
TEST(FractionDigits, FractionOfTwoOrMoreGivesAllOnes) {
  const struct {
    double Y;
    std::int32_t E;
    double F;
  } cases[] = {
      {3.0, 0, 1.0 + 0x1p-31},
      {-2.0, 0, 0x1p-31},
      {6.0, 1, 1.0 + 0x1p-31},
  };
  for (const auto& c : cases) {
    double F = 0;
    DigitArray B{};
    find_fraction_digits(c.Y, c.E, 32, F, B);
    EXPECT_EQ(F, c.F) << c.Y;
    for (std::size_t I = 1; I <= 32; ++I) EXPECT_EQ(B[I], 1) << c.Y << " digit " << I;
  }
}

}  // namespace
}  // namespace fpshow
