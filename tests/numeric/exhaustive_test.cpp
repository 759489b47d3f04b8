// SPDX-License-Identifier: MIT
// Opt-in exhaustive checks (label "exhaustive").
//
// The exponent for every double. E = floor(q) with q = lambda / ln2_64
// rounded to 53 bits and lambda within 2^-64 relative of ln2_64 log2 x, so
// |q - log2 x| <= |log2 x| (2^-64 + 2^-53)(1 + 2^-64) < 1075 * 2^-52.9
// < 2^-42.8. E can differ from floor(log2 x) only where log2 x lies within
// that distance of an integer k, that is x within a factor 1 +- 2^-42.7 of
// 2^k. Outside 4096 units of the local spacing of doubles (2^-40 relative
// above 2^k, 2^-41 below, more for denormals) log2 x is at least 2^-40.5
// from k, so there E = floor(log2 x) whatever the last bit of lambda. The
// windows of 4096 units around every power of two are checked here against
// MPFR: lambda bit for bit and E, and E read off the bit pattern where that
// is taken (the windows' ends: it takes only what lies outside them).
//
// The words for every single-precision pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "mpfr_reference.hpp"
#include "numeric/digits_from_bit_pattern.hpp"
#include "numeric/exponent.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/log_step.hpp"
#include "numeric/pic_word.hpp"

namespace fpshow {
namespace {

constexpr std::int64_t kWindow = 4096;
constexpr unsigned kThreads = 4;

TEST(Exhaustive, ExponentAroundEveryPowerOfTwo) {
  const auto start = std::chrono::steady_clock::now();
  std::atomic<int> next_k{-1074};
  std::atomic<std::uint64_t> checked{0}, lambda_differ{0}, exponent_differ{0};
  auto work = [&] {
    for (int k; (k = next_k.fetch_add(1)) <= 1023;) {
      const std::int64_t p =
          static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(std::ldexp(1.0, k)));
      // Windows of neighbouring denormal powers overlap; each pattern is
      // taken by the lowest power whose window holds it.
      const std::int64_t previous_end =
          k == -1074
              ? 0
              : static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(std::ldexp(1.0, k - 1))) +
                    kWindow;
      for (std::int64_t b = std::max<std::int64_t>({p - kWindow, 1, previous_end + 1});
           b <= p + kWindow; ++b) {
        const double x = std::bit_cast<double>(static_cast<std::uint64_t>(b));
        const LogValue mine = log_step(x);
        const LogValue reference = testing::mpfr_lambda(x);
        double L = 0.0;
        std::int32_t E = 0;
        find_exponent(x, L, E);
        const std::int32_t reference_e = testing::floor_of(testing::mpfr_quotient(reference));
        checked.fetch_add(1, std::memory_order_relaxed);
        if (!(mine == reference)) {
          if (lambda_differ.fetch_add(1) < 5)
            ADD_FAILURE() << testing::bits_of(x) << " lambda " << testing::text_of(mine) << " MPFR "
                          << testing::text_of(reference);
        }
        if (E != reference_e) {
          if (exponent_differ.fetch_add(1) < 5)
            ADD_FAILURE() << testing::bits_of(x) << " E " << E << " MPFR " << reference_e;
        }
        PatternDigits pattern{};
        if (digits_from_bit_pattern(x, pattern) && pattern.E != reference_e) {
          if (exponent_differ.fetch_add(1) < 5)
            ADD_FAILURE() << testing::bits_of(x) << " pattern E " << pattern.E << " MPFR "
                          << reference_e;
        }
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < kThreads; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("exponent windows: %llu doubles, lambda differs %llu, E differs %llu, %.1f s\n",
              static_cast<unsigned long long>(checked.load()),
              static_cast<unsigned long long>(lambda_differ.load()),
              static_cast<unsigned long long>(exponent_differ.load()), seconds);
  EXPECT_EQ(lambda_differ.load(), 0u);
  EXPECT_EQ(exponent_differ.load(), 0u);
}

// Every single pattern that can reach the PIC step (finite, not -0): the
// double of the single rounds back to it, and the PIC word follows the
// layout rule with the sign from Y.
TEST(Exhaustive, EverySinglePattern) {
  std::uint64_t wrong = 0;
  for (std::uint64_t p = 0; p <= 0xFFFFFFFFu; ++p) {
    const std::uint32_t pattern = static_cast<std::uint32_t>(p);
    if ((pattern & 0x7F800000u) == 0x7F800000u || pattern == 0x80000000u) continue;
    const double Y = static_cast<double>(std::bit_cast<float>(pattern));
    Word32 ieee, pic;
    make_ieee_word(Y, ieee);
    const std::uint32_t expected_pic =
        (pattern & 0x7F800000u) << 1 | (Y < 0.0 ? 0x00800000u : 0u) | (pattern & 0x007FFFFFu);
    const bool ieee_right = ieee.bits() == pattern;
    make_pic_word(Y, ieee, pic);
    if (!ieee_right || pic.bits() != expected_pic ||
        ieee.bits() != (pattern << 1 | pattern >> 31)) {
      if (++wrong <= 5) ADD_FAILURE() << std::hex << pattern;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace fpshow
