// SPDX-License-Identifier: MIT
// The words of every layout against MPFR: Y rounded once to the layout's
// precision (with IEEE subnormals and overflow where the format has them,
// the 24-bit words' zero and missing word where it has not), over seeded
// values that hold each layout's midpoints and the doubles next to them,
// its subnormal and overflow boundaries and the values next to every power
// of two; the word's exact value, error and units of error as the
// explanation gives them. And every half and bfloat16 word decoded and
// analysed back to itself.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "numeric/layout_explanation.hpp"
#include "numeric/layout_word.hpp"
#include "numeric/word_decoding.hpp"

namespace fpshow {
namespace {

constexpr WordLayout kLayouts[] = {WordLayout::kHalf,  WordLayout::kBfloat16, WordLayout::kIeee24,
                                   WordLayout::kPic24, WordLayout::kIeee,     WordLayout::kDouble};

// Y rounded to the format by MPFR; false where the layout has no word.
bool reference(double Y, IeeeFormat format, double& rounded) {
  const int p = format.fraction_bits + 1;
  const int bias = format.bias();
  mpfr_t y, r;
  mpfr_init2(y, 53);
  mpfr_init2(r, p);
  mpfr_set_d(y, Y, MPFR_RNDN);
  bool held = true;
  const mpfr_exp_t old_min = mpfr_get_emin(), old_max = mpfr_get_emax();
  if (format.ieee_specials) {
    // MPFR's exponent of 2^k is k + 1: the least subnormal 2^(1 - bias - fb),
    // the largest finite below 2^(bias + 1).
    mpfr_set_emin(2 - bias - format.fraction_bits);
    mpfr_set_emax(bias + 1);
    int t = mpfr_set(r, y, MPFR_RNDN);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    rounded = mpfr_get_d(r, MPFR_RNDN);
  } else {
    mpfr_set(r, y, MPFR_RNDN);
    rounded = mpfr_get_d(r, MPFR_RNDN);
    if (std::fabs(rounded) < std::ldexp(1.0, 1 - bias)) rounded = std::signbit(Y) ? -0.0 : 0.0;
    if (std::fabs(rounded) >= std::ldexp(1.0, bias + 1)) held = false;
  }
  mpfr_set_emin(old_min);
  mpfr_set_emax(old_max);
  mpfr_clear(y);
  mpfr_clear(r);
  return held;
}

// Each layout's midpoints between neighbouring words and the doubles next
// to them, its boundaries, the doubles next to every power of two in
// range, and random doubles of every exponent.
std::vector<double> seeded_values() {
  std::mt19937_64 random(0x1A70'07E5'5EED'0028);
  std::vector<double> values;
  const auto with_neighbours = [&](double x) {
    for (const double v : {x, std::nextafter(x, 0.0), std::nextafter(x, INFINITY)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  };
  for (const IeeeFormat format : {kHalfFormat, kBfloat16Format, kTruncated24Format}) {
    const int fb = format.fraction_bits;
    const int bias = format.bias();
    for (int k = 0; k < 6000; ++k) {
      // A random finite magnitude word and the midpoint above it.
      const std::uint64_t field = random() % ((std::uint64_t{1} << format.exponent_bits) - 1);
      const std::uint64_t fraction = random() & ((std::uint64_t{1} << fb) - 1);
      const int exponent = field == 0 ? 1 - bias : static_cast<int>(field) - bias;
      const double significand =
          (field == 0 ? 0.0 : 1.0) + std::ldexp(static_cast<double>(fraction), -fb);
      const double value = std::ldexp(significand, exponent);
      with_neighbours(value + std::ldexp(1.0, exponent - fb - 1));
    }
    with_neighbours(std::ldexp(1.0, 1 - bias));           // the least normal
    with_neighbours(std::ldexp(1.0, 1 - bias - fb));      // the least subnormal
    with_neighbours(std::ldexp(1.0, 1 - bias - fb - 1));  // half of it
    with_neighbours(std::ldexp(1.0, 1 - bias) * (1 - std::ldexp(1.0, -fb - 2)));
    with_neighbours(std::ldexp(2.0 - std::ldexp(1.0, -fb - 1), bias));  // overflow threshold
    with_neighbours(std::ldexp(2.0 - std::ldexp(1.0, -fb), bias));      // the largest word
  }
  for (int n = -1074; n <= 1023; ++n) with_neighbours(std::ldexp(1.0, n));
  while (values.size() < 200000) {
    values.push_back(std::bit_cast<double>(random() & 0x7FEFFFFFFFFFFFFFu));
    const int n = static_cast<int>(random() % 300) - 160;
    values.push_back(std::ldexp(std::uniform_real_distribution<double>(-2.0, 2.0)(random), n));
  }
  return values;
}

TEST(LayoutWords, EveryLayoutAgainstMpfr) {
  const std::vector<double> values = seeded_values();
  ASSERT_GE(values.size(), 100000u);
  for (const WordLayout layout : kLayouts) {
    const WordLayoutEntry& entry = word_layout(layout);
    int failures = 0;
    for (const double Y : values) {
      if (!std::isfinite(Y) || failures > 10) continue;
      double expected = 0.0;
      const bool held = reference(Y, entry.format, expected);
      const LayoutWord made = make_layout_word(Y, layout);
      if (made.held != held) {
        ADD_FAILURE() << entry.name << " held " << made.held << " for " << Y;
        ++failures;
        continue;
      }
      if (!held) continue;
      const DecodedWord decoded = decode_word(made.word, layout);
      const bool same = decoded.value == expected &&
                        std::signbit(decoded.value) == std::signbit(expected) &&
                        (std::isinf(expected) || !std::isnan(decoded.value));
      if (!same) {
        ADD_FAILURE() << entry.name << std::hexfloat << " of " << Y << ": " << decoded.value
                      << ", MPFR " << expected;
        ++failures;
        continue;
      }
      if (std::isinf(expected) || layout == WordLayout::kIeee) continue;
      // The explanation's error is word - Y exactly, its units the error
      // over the unit of the word's last place.
      const LayoutExplanation x = explain_layout(Y, layout);
      mpfr_t error, y;
      mpfr_init2(error, 2200);
      mpfr_init2(y, 53);
      mpfr_set_d(y, Y, MPFR_RNDN);
      mpfr_set_d(error, expected, MPFR_RNDN);
      mpfr_sub(error, error, y, MPFR_RNDN);  // exact at 2200 bits
      if (mpfr_cmp_d(error, x.error) != 0 || x.error_ulps != x.error / x.unit ||
          std::fabs(x.error_ulps) > (expected == 0.0 ? 1 << 16 : 0.5)) {
        ADD_FAILURE() << entry.name << std::hexfloat << " error of " << Y << ": " << x.error;
        ++failures;
      }
      // The neighbours enclose the word, one unit away where the unit holds.
      if (x.has_below && x.has_above && decoded.word_class == WordClass::kNormal) {
        const double below = decode_word(x.below, layout).value;
        const double above = decode_word(x.above, layout).value;
        if (!(below < decoded.value && decoded.value < above) ||
            (above - decoded.value != x.unit && decoded.value - below != x.unit)) {
          ADD_FAILURE() << entry.name << std::hexfloat << " neighbours of " << decoded.value;
          ++failures;
        }
      }
      mpfr_clear(error);
      mpfr_clear(y);
    }
    EXPECT_EQ(failures, 0) << entry.name;
  }
}

// Every word of 16 bits in half and bfloat16, and every 24-bit word in both
// 24-bit layouts: its value against MPFR's reading of its fields, and a
// finite value that the layout makes gives back the word.
TEST(LayoutWords, EveryNarrowWordDecodedAndMadeBack) {
  for (const WordLayout layout :
       {WordLayout::kHalf, WordLayout::kBfloat16, WordLayout::kIeee24, WordLayout::kPic24}) {
    const WordLayoutEntry& entry = word_layout(layout);
    const IeeeFormat format = entry.format;
    const std::uint64_t count = std::uint64_t{1} << format.bits();
    int failures = 0;
    for (std::uint64_t word = 0; word < count && failures < 10; ++word) {
      const std::uint64_t ieee = entry.to_ieee_order(word);
      const bool negative = (ieee >> (format.bits() - 1)) != 0;
      const std::uint64_t field = ieee >> format.fraction_bits & ((1u << format.exponent_bits) - 1);
      const std::uint64_t fraction = ieee & ((std::uint64_t{1} << format.fraction_bits) - 1);
      const std::uint64_t field_max = (1u << format.exponent_bits) - 1;
      const DecodedWord d = decode_word(word, layout);
      if (format.ieee_specials && field == field_max) {
        const bool ok = fraction == 0 ? std::isinf(d.value) : std::isnan(d.value);
        if (!ok) ++failures;
        continue;
      }
      // The value from the fields through MPFR: (lead + f 2^-fb) 2^e.
      mpfr_t v;
      mpfr_init2(v, 64);
      const bool zero = field == 0 && (!format.ieee_specials || fraction == 0);
      const std::uint64_t lead = field == 0 ? 0 : std::uint64_t{1} << format.fraction_bits;
      mpfr_set_ui(v, static_cast<unsigned long>(zero ? 0 : lead | fraction), MPFR_RNDN);
      const long e =
          (field == 0 ? 1 : static_cast<long>(field)) - format.bias() - format.fraction_bits;
      mpfr_mul_2si(v, v, e, MPFR_RNDN);
      if (negative) mpfr_neg(v, v, MPFR_RNDN);
      const bool same = mpfr_cmp_d(v, d.value) == 0 && std::signbit(d.value) == negative;
      mpfr_clear(v);
      if (!same) {
        ADD_FAILURE() << entry.name << " word " << std::hex << word << ": " << d.value;
        ++failures;
        continue;
      }
      // Made back from its value: the same word, but for the 24-bit zeros
      // with a fraction (read as zero) and exponent field 255 (beyond the
      // words made).
      const LayoutWord back = make_layout_word(d.value, layout);
      const bool made = !format.ieee_specials && (zero || field == field_max);
      if (!made && (!back.held || back.word != word)) {
        ADD_FAILURE() << entry.name << " word " << std::hex << word << " made back as "
                      << back.word;
        ++failures;
      }
      if (zero && (!back.held || d.value != 0.0)) ++failures;
    }
    EXPECT_EQ(failures, 0) << entry.name;
  }
}

}  // namespace
}  // namespace fpshow
