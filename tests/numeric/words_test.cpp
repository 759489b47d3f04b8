// SPDX-License-Identifier: MIT
// The IEEE and PIC words.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "numeric/ieee_word.hpp"
#include "numeric/pic_word.hpp"
#include "numeric/word32.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

// The layout rule: exponent byte, then the sign, then the 23 fraction bits.
std::uint32_t pic_layout(std::uint32_t ieee, bool negative) {
  return (ieee & 0x7F800000u) << 1 | (negative ? 0x00800000u : 0u) | (ieee & 0x007FFFFFu);
}

// Circular rotation one bit at a time, as the definition reads.
std::uint32_t rotate_bitwise(std::uint32_t word, std::int64_t count) {
  const bool left = count > 0;
  std::int64_t places = (count < 0 ? -count : count) % 32;
  for (; places > 0; --places) word = left ? (word << 1 | word >> 31) : (word >> 1 | word << 31);
  return word;
}

TEST(Words, WorkedWords) {
  const struct {
    double Y;
    std::uint32_t ieee, rotated, pic;
  } cases[] = {
      {1.0, 0x3F800000, 0x7F000000, 0x7F000000},
      {-1.0, 0xBF800000, 0x7F000001, 0x7F800000},
      {0.5, 0x3F000000, 0x7E000000, 0x7E000000},
      {0.1, 0x3DCCCCCD, 0x7B99999A, 0x7B4CCCCD},
      {-0.1, 0xBDCCCCCD, 0x7B99999B, 0x7BCCCCCD},
      {2.5, 0x40200000, 0x80400000, 0x80200000},
      {-2.5, 0xC0200000, 0x80400001, 0x80A00000},
      {100.0, 0x42C80000, 0x85900000, 0x85480000},
      {123.456, 0x42F6E979, 0x85EDD2F2, 0x8576E979},
      {1.5, 0x3FC00000, 0x7F800000, 0x7F400000},
      {3.4028235e38, 0x7F7FFFFF, 0xFEFFFFFE, 0xFE7FFFFF},
      // Single denormals and values below the single range keep their sign.
      {1e-40, 0x000116C2, 0x00022D84, 0x000116C2},
      {-1e-40, 0x800116C2, 0x00022D85, 0x008116C2},
      {1e-50, 0x00000000, 0x00000000, 0x00000000},
      {-1e-50, 0x80000000, 0x00000001, 0x00800000},
      // Rounding from the double: 8 - 2^-50 rounds up to 8; 1 + 2^-24 is a
      // tie and goes to the even 1.0.
      {8.0 - 0x1p-50, 0x41000000, 0x82000000, 0x82000000},
      {1.0000000596046447762, 0x3F800000, 0x7F000000, 0x7F000000},
  };
  for (const auto& c : cases) {
    Word32 ieee(0xDEADBEEFu), pic(0x12345678u);  // leftovers of a previous turn
    make_ieee_word(c.Y, ieee);
    EXPECT_EQ(ieee.bits(), c.ieee) << c.Y;
    make_pic_word(c.Y, ieee, pic);
    EXPECT_EQ(ieee.bits(), c.rotated) << c.Y;
    EXPECT_EQ(pic.bits(), c.pic) << c.Y;
  }
}

// Every double that rounds to the largest single or beyond, around the
// overflow limit 2^128 - 2^103 (the midpoint between the largest single and
// 2^128, which ties to the even 2^128).
TEST(Words, OverflowLimit) {
  const double limit = 0x1p128 - 0x1p103;
  const double just_below = std::nextafter(limit, 0.0);
  for (double sign : {1.0, -1.0}) {
    Word32 ieee;
    make_ieee_word(sign * just_below, ieee);
    EXPECT_EQ(ieee.bits(), sign > 0 ? 0x7F7FFFFFu : 0xFF7FFFFFu);
    make_ieee_word(sign * 3.4028234663852886e38, ieee);
    EXPECT_EQ(ieee.bits(), sign > 0 ? 0x7F7FFFFFu : 0xFF7FFFFFu);
    for (double Y : {limit, std::nextafter(limit, HUGE_VAL), 3.4028236e38, 1e39, 0x1p1023, DBL_MAX,
                     HUGE_VAL}) {
      Word32 untouched(0x01020304u);
      EXPECT_EQ(testing::failure_of([&] { make_ieee_word(sign * Y, untouched); }),
                failures::kOverflow)
          << Y;
      EXPECT_EQ(untouched.bits(), 0x01020304u);
    }
  }
}

// The integer rounding against the host's IEEE conversion (round to
// nearest even) on random doubles in and around the single range.
TEST(Words, IeeeWordMatchesHostConversion) {
  const std::uint64_t seed = 0x1EEE754u;
  std::mt19937_64 rng(seed);
  const double limit = 0x1p128 - 0x1p103;
  for (int n = 0; n < 1000000; ++n) {
    // Exponents from 2^-160 to 2^128, fractions uniform; every fifth case
    // a double close to a single or to a halfway point.
    const std::uint64_t biased = 1023 - 160 + rng() % 289;
    std::uint64_t fraction = rng() & ((std::uint64_t{1} << 52) - 1);
    if (n % 5 == 0)
      fraction =
          (fraction & ~((std::uint64_t{1} << 29) - 1)) | ((std::uint64_t{1} << 28) ^ (rng() & 3));
    const double Y = std::bit_cast<double>((rng() & 1u) << 63 | biased << 52 | fraction);
    if (std::fabs(Y) >= limit) continue;
    Word32 ieee;
    make_ieee_word(Y, ieee);
    ASSERT_EQ(ieee.bits(), std::bit_cast<std::uint32_t>(static_cast<float>(Y)))
        << "Y bits 0x" << std::hex << std::bit_cast<std::uint64_t>(Y) << " seed 0x" << seed;
  }
}

// Every single-precision pattern that can reach the PIC step (finite, not
// -0), with a stride (the exhaustive tests take them all). The double of
// the single rounds back to the same pattern.
void sweep_singles(std::uint64_t stride) {
  std::uint64_t checked = 0;
  for (std::uint64_t p = 0; p <= 0xFFFFFFFFu; p += stride) {
    const std::uint32_t pattern = static_cast<std::uint32_t>(p);
    if ((pattern & 0x7F800000u) == 0x7F800000u || pattern == 0x80000000u) continue;
    const double Y = static_cast<double>(std::bit_cast<float>(pattern));
    Word32 ieee, pic;
    make_ieee_word(Y, ieee);
    ASSERT_EQ(ieee.bits(), pattern);
    make_pic_word(Y, ieee, pic);
    ASSERT_EQ(pic.bits(), pic_layout(pattern, Y < 0.0)) << std::hex << pattern;
    ASSERT_EQ(ieee.bits(), pattern << 1 | pattern >> 31) << std::hex << pattern;
    ++checked;
  }
  std::printf("single patterns checked: %llu\n", static_cast<unsigned long long>(checked));
}

TEST(Words, SinglePatternsStrided) { sweep_singles(4099); }

TEST(Words, RotationCounts) {
  const std::uint32_t words[] = {0x80000001u, 0x12345678u, 0xFFFFFFFEu, 0x00000000u};
  const std::int32_t counts[] = {1,   0,   -1, 31,  32,        33,        -31,
                                 -32, -33, 64, -65, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (std::uint32_t w : words)
    for (std::int32_t c : counts)
      EXPECT_EQ(rotate_word(w, c), rotate_bitwise(w, c)) << std::hex << w << " " << std::dec << c;
}

}  // namespace
}  // namespace fpshow
