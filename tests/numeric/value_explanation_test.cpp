// SPDX-License-Identifier: MIT
// The explanation of a value against GMP: exact decimals of the single and
// of Y, the error absolute, relative and in units of the last place, and the
// neighbouring singles, on seeded random values and on the edges of the
// single range; the exponent note; the single nearest to the typed text.
#include "numeric/value_explanation.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "exact_decimal_reference.hpp"
#include "numeric/convert_decimal.hpp"
#include "numeric/decimal_text.hpp"
#include "numeric/exponent.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/nearest_single.hpp"
#include "numeric/rounded_quotient.hpp"

namespace fpshow {
namespace {

using testing::digits_of_text;
using testing::exact_digits;
using testing::rational_of;

constexpr std::uint64_t kSeed = 0xE4A1'A1ED'5EED'0011;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::string bits_of(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return text;
}

// The unit in the last place of a single: 2^(floor(log2|s|) - 23), and
// 2^-149 for subnormals and zeros.
double single_unit(float s) {
  const int e = s == 0.0f ? -126 : std::max(std::ilogb(s), -126);
  return std::ldexp(1.0, e - 23);
}

std::uint32_t word_of(float f) { return std::bit_cast<std::uint32_t>(f); }

// Everything in the explanation of Y that has an exact reference. The single
// is the hardware's rounding of Y, the neighbours the library's nextafter,
// the decimals GMP's.
void expect_explained(double Y) {
  SCOPED_TRACE("seed " + std::to_string(kSeed) + ", Y " + bits_of(Y));
  const ValueExplanation x = explain_value(Y, nullptr, "");
  ASSERT_TRUE(x.has_single);
  const float s = static_cast<float>(Y);
  ASSERT_EQ(x.single.ieee_word, word_of(s));
  EXPECT_EQ(x.double_word, std::bit_cast<std::uint64_t>(Y));

  EXPECT_EQ(digits_of_text(exact_decimal(x.single.value).view()),
            exact_digits(rational_of(static_cast<double>(s))));
  EXPECT_EQ(digits_of_text(exact_decimal(Y).view()), exact_digits(rational_of(Y)));

  const mpq_class error = rational_of(static_cast<double>(s)) - rational_of(Y);
  ASSERT_EQ(rational_of(x.error), error) << exact_decimal(x.error).view();
  EXPECT_EQ(digits_of_text(exact_decimal(x.error).view()), exact_digits(error));
  EXPECT_EQ(std::signbit(x.error), error < 0 || (error == 0 && std::signbit(x.error)));
  const mpq_class ulps = error / rational_of(single_unit(s));
  EXPECT_EQ(rational_of(x.error_ulps), ulps);
  EXPECT_LE(abs(ulps), mpq_class(1, 2));
  EXPECT_EQ(rounded_quotient(x.error, Y).view(),
            testing::rounded_quotient_text(error, rational_of(Y), kQuotientDigits));

  EXPECT_EQ(x.below, word_of(std::nextafter(s, -std::numeric_limits<float>::infinity())));
  EXPECT_EQ(x.above, word_of(std::nextafter(s, std::numeric_limits<float>::infinity())));
}

class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t bits() { return engine_(); }
  int between(int low, int high) {
    return low + static_cast<int>(engine_() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::mt19937_64 engine_;
};

TEST(ExplanationAgainstGmp, SeededRandomValues) {
  Random r(kSeed);
  for (int i = 0; i < 100000; ++i) {
    double Y;
    const std::uint64_t sign = r.bits() & (std::uint64_t{1} << 63);
    switch (i % 4) {
      case 0:
      case 1: {  // any double of the single range and a little below it
        const auto biased = static_cast<std::uint64_t>(r.between(1023 - 160, 1023 + 127));
        Y = std::bit_cast<double>(sign | biased << 52 | (r.bits() >> 12));
        break;
      }
      case 2: {  // a single, or a double next to one
        const auto word = static_cast<std::uint32_t>(r.bits() % 0x7F800000u);
        Y = static_cast<double>(std::bit_cast<float>(word));
        Y = std::nextafter(Y, r.bits() % 2 != 0 ? kInfinity : 0.0);
        if (sign != 0) Y = -Y;
        break;
      }
      default: {  // halfway between two singles, or a double next to that
        const auto word = static_cast<std::uint32_t>(r.bits() % 0x7F7FFFFFu);
        const double low = static_cast<double>(std::bit_cast<float>(word));
        const double high = static_cast<double>(std::bit_cast<float>(word + 1));
        Y = (low + high) / 2;
        if (r.bits() % 3 == 0) Y = std::nextafter(Y, r.bits() % 2 != 0 ? kInfinity : 0.0);
        if (sign != 0) Y = -Y;
        break;
      }
    }
    if (std::fabs(Y) >= 0x1.ffffffp+127) continue;
    expect_explained(Y);
    if (::testing::Test::HasFailure()) break;
  }
}

TEST(ExplanationAgainstGmp, EdgesOfTheSingleRange) {
  std::vector<double> edges = {
      0x1p-149,                  // the smallest subnormal single
      0x1p-150,                  // halfway to it: ties to the even zero
      0x1p-150 + 0x1p-202,       // just above halfway
      0x1.8p-149,                // halfway between the two smallest subnormals
      0x1p-160,                  // far below: the single is zero, the error -Y
      0x1p-1074,                 // the smallest double
      0x1.fffffcp-127,           // the largest subnormal single
      0x1.fffffep+127,           // the largest single
      0x1.ffffffp+127 - 0x1p75,  // the largest double that rounds to it
      1.0 - 0x1p-24,             // the largest single below 1
      1.0 - 0x1p-25,             // halfway below 1: ties to 1
      1.0 + 0x1p-24,             // halfway above 1: ties to 1
      1.0 - 0x1p-53,             // the largest double below 1
      0.1,
  };
  // Next to every power of two of the single range: the power, the doubles
  // and singles beside it, and the points halfway to the singles beside it.
  for (int k = -149; k <= 127; ++k) {
    const double p = std::ldexp(1.0, k);
    const double below_unit = std::ldexp(1.0, std::max(k - 1, -126) - 23);
    const double above_unit = std::ldexp(1.0, std::max(k, -126) - 23);
    for (const double y : {p, std::nextafter(p, 0.0), std::nextafter(p, kInfinity), p - below_unit,
                           p - below_unit / 2, p + above_unit / 2, p + above_unit}) {
      edges.push_back(y);
    }
  }
  for (const double y : edges) {
    if (y == 0.0 || std::fabs(y) >= 0x1.ffffffp+127) continue;
    expect_explained(y);
    expect_explained(-y);
  }
  // The ends of the range: past the largest single is infinity, across zero
  // the other zero is passed over.
  EXPECT_EQ(explain_value(0x1.fffffep+127, nullptr, "").above, 0x7F800000u);
  EXPECT_EQ(explain_value(-0x1.fffffep+127, nullptr, "").below, 0xFF800000u);
  EXPECT_EQ(explain_value(0x1p-160, nullptr, "").below, 0x80000001u);
  EXPECT_EQ(explain_value(-0x1p-160, nullptr, "").above, 0x00000001u);
}

TEST(ExplanationAgainstGmp, QuotientsRoundedOnce) {
  // Exact ties go to the even last digit; the rest against GMP's rational.
  EXPECT_EQ(rounded_quotient(1000005.0, 1e6).view(), "1.00000e+00");
  EXPECT_EQ(rounded_quotient(1000015.0, 1e6).view(), "1.00002e+00");
  EXPECT_EQ(rounded_quotient(-9999995.0, 1e7).view(), "-1.00000e+00");
  EXPECT_EQ(rounded_quotient(0.0, 3.0).view(), "0");
  EXPECT_EQ(rounded_quotient(-0.0, 3.0).view(), "0");
  // The ends of the range: from 999999.5 on, and below 10^-22, the double
  // quotient's digits; just inside, rounded once.
  EXPECT_EQ(rounded_quotient(999999.5, 1.0).view(), "1.00000e+06");
  EXPECT_EQ(rounded_quotient(-1999999.0, 2.0).view(), "-1.00000e+06");
  EXPECT_EQ(rounded_quotient(999999.4, 1.0).view(), "9.99999e+05");
  // a / b just below 999999.5, its double quotient 999999.5.
  EXPECT_EQ(rounded_quotient(0x1.fb2b1c9d8efc2p+19, 0x1.09e7066e43583p+0).view(), "1.00000e+06");
  EXPECT_EQ(rounded_quotient(2.5e-23, 1.0).view(), "2.50000e-23");
  EXPECT_EQ(rounded_quotient(1e-22, 1.0).view(), "1.00000e-22");
  EXPECT_EQ(rounded_quotient(3.0, 3e22).view(), "1.00000e-22");
  // Random quotients in the range, a third of them with a numerator of few
  // bits as the error of a single has, and a third next to the midpoint
  // between two six-digit decimals.
  Random r(kSeed + 1);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const int e = r.between(-1000, 900);
    const double b = std::ldexp(static_cast<double>(r.bits() >> 11) + 1, e);
    double a = std::ldexp(static_cast<double>(r.bits() >> 11), e + r.between(-70, 19));
    if (i % 3 == 1) a = std::ldexp(static_cast<double>(r.bits() >> 35), e + r.between(-70, -20));
    if (i % 3 == 2) {
      double power_of_ten = 1.0;  // exact up to 10^22
      for (int k = r.between(0, 20); k > 0; --k) power_of_ten *= 10.0;
      const double midpoint = (static_cast<double>(r.between(100000, 999999)) + 0.5) / power_of_ten;
      a = std::nextafter(b * midpoint, r.bits() % 2 != 0 ? kInfinity : 0.0);
    }
    const double q = a / b;
    if (!(std::fabs(q) >= 1e-21 && std::fabs(q) < 1e6)) continue;
    ++checked;
    ASSERT_EQ(rounded_quotient(a, b).view(),
              testing::rounded_quotient_text(rational_of(a), rational_of(b), kQuotientDigits))
        << "seed " << kSeed + 1 << " a " << bits_of(a) << " b " << bits_of(b);
  }
  EXPECT_GT(checked, 15000);  // the generator stays in the range
}

// E one above floor(log2|Y|) happens just below some powers of two; the
// note must follow the dialogue's own E.
TEST(Explanation, ExponentAboveTheBinaryExponent) {
  const struct {
    double Y;
    std::int32_t binary_exponent;
    bool above;
  } cases[] = {
      {8.0 - 0x1p-50, 2, true},   // the largest double below 8: E = 3
      {8.0 - 0x1p-49, 2, false},  // two steps lower: E = 2
      {4.0 - 0x1p-51, 1, false},  // next to 4 nothing moves
      {0.25 - 0x1p-55, -3, true}, {-(0.25 - 0x1p-55), -3, true},
      {1.0 - 0x1p-53, -1, false}, {0x1p-1023, -1023, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(bits_of(c.Y));
    double L = 0.0;
    std::int32_t E = 0;
    find_exponent(c.Y, L, E);
    const ValueExplanation x = explain_value(c.Y, &E, "");
    EXPECT_EQ(x.binary_exponent, c.binary_exponent);
    EXPECT_EQ(x.exponent_above, c.above);
    EXPECT_FALSE(explain_value(c.Y, nullptr, "").exponent_above);
  }
}

// The word is Y rounded to single and Y the text rounded to double: where
// the two roundings part from one, the nearest single differs.
TEST(Explanation, NearestSingleToTheText) {
  const struct {
    const char* text;
    std::uint32_t word;    // through the dialogue's conversion and rounding
    std::uint32_t single;  // the text rounded once
  } cases[] = {
      {"0.00036393293703440577", 0x39BECE40, 0x39BECE41},
      {"1.0000000596046447762", 0x3F800000, 0x3F800001},  // above halfway, Y on it
      {"7.038531e-26", 0x15AE43FE, 0x15AE43FD},           // below halfway, Y on it
      {"0.1", 0x3DCCCCCD, 0x3DCCCCCD},
      {"-2.5D0", 0xC0200000, 0xC0200000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string_view text = c.text;
    const DecimalResult r = convert_decimal(text.data(), text.size(), true);
    ASSERT_EQ(r.verdict, DecimalVerdict::kValue);
    const ValueExplanation x = explain_value(r.value, nullptr, text);
    EXPECT_EQ(x.single.ieee_word, c.word);
    ASSERT_TRUE(x.has_text_single);
    EXPECT_EQ(x.text_single, c.single);
  }
}

TEST(NearestSingle, FieldSyntaxAndRange) {
  const struct {
    const char* text;
    bool ok;
    std::uint32_t single;
  } cases[] = {
      // Every way of writing 1500.
      {"1500", true, 0x44BB8000},
      {"+1.5e3", true, 0x44BB8000},
      {"1.5D3", true, 0x44BB8000},
      {"1.5d+3", true, 0x44BB8000},
      {"1.5Q3", true, 0x44BB8000},
      {"1.5+3", true, 0x44BB8000},
      {"15000-1", true, 0x44BB8000},
      {".15E4", true, 0x44BB8000},
      {"1500.", true, 0x44BB8000},
      // Zeros keep the text's sign; past the ends of the range.
      {"-0", true, 0x80000000},
      {"7e-46", true, 0x00000000},
      {"-7e-46", true, 0x80000000},
      {"7.1e-46", true, 0x00000001},
      {"3.4028236e38", true, 0x7F800000},
      {"-1e39", true, 0xFF800000},
      {"3.4028235e38", true, 0x7F7FFFFF},
      // Not the syntax of a number.
      {"1.5x", false, 0},
      {"1.5e", false, 0},
      {"--1", false, 0},
      {"1.5.3", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::uint32_t single = 0xDEADBEEF;
    EXPECT_EQ(nearest_single(c.text, std::char_traits<char>::length(c.text), single), c.ok);
    if (c.ok) {
      EXPECT_EQ(single, c.single);
    }
  }
  // A field longer than the input record is not rounded here.
  std::string longest = "0." + std::string(kNearestSingleMaxField - 3, '3') + "4";
  std::uint32_t single = 0;
  EXPECT_TRUE(nearest_single(longest.data(), longest.size(), single));
  EXPECT_EQ(single, word_of(std::strtof(longest.c_str(), nullptr)));
  longest += '4';
  EXPECT_FALSE(nearest_single(longest.data(), longest.size(), single));
}

// Random digit strings, some of them long and next to halfway points,
// against the C library's correctly rounded strtof.
TEST(NearestSingle, AgainstStrtof) {
  Random r(kSeed + 2);
  const char letters[] = {'e', 'E', 'd', 'D', 'q'};
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    const int count = r.between(1, i % 10 == 0 ? 60 : 12);
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + r.bits() % 10);
    if (i % 5 == 0) {
      // The text of a halfway point between singles, cut or nudged.
      const auto word = static_cast<std::uint32_t>(r.bits() % 0x7F7FFFFFu);
      const double half = (static_cast<double>(std::bit_cast<float>(word)) +
                           static_cast<double>(std::bit_cast<float>(word + 1))) /
                          2;
      digits = std::string(exact_decimal(half).view());
      digits.resize(std::min(digits.size(), static_cast<std::size_t>(r.between(10, 120))));
      if (digits.find('e') != std::string::npos) continue;
    } else if (count > 1) {
      const auto point = static_cast<std::size_t>(r.between(0, count - 1));
      digits = digits.substr(0, point) + "." + digits.substr(point);
    }
    const int exponent = r.between(-60, 40);
    const std::string canonical = digits + "e" + std::to_string(exponent);
    std::string field;
    if (r.bits() % 2 != 0) field += '-';
    field += digits;
    field += letters[r.bits() % 5];
    field += std::to_string(exponent);
    std::uint32_t single = 0;
    ASSERT_TRUE(nearest_single(field.data(), field.size(), single)) << field;
    float expected = std::strtof(canonical.c_str(), nullptr);
    if (field[0] == '-') expected = -expected;
    ASSERT_EQ(single, word_of(expected)) << "seed " << kSeed + 2 << " " << field;
  }
}

TEST(DecimalText, ShortestAndExactForms) {
  // Exact forms: fixed from 1e-6 up, scientific below, every digit.
  EXPECT_EQ(exact_decimal(static_cast<double>(0.1f)).view(), "0.100000001490116119384765625");
  EXPECT_EQ(exact_decimal(0x1.fffffep+127).view(), "340282346638528859811704183484516925440");
  EXPECT_EQ(exact_decimal(-2.5).view(), "-2.5");
  EXPECT_EQ(exact_decimal(-0.0).view(), "-0");
  EXPECT_EQ(exact_decimal(0x1p-19).view(), "0.0000019073486328125");
  EXPECT_EQ(exact_decimal(0x1p-20).view(), "9.5367431640625e-07");
  EXPECT_EQ(exact_decimal(0x1p-149).view().substr(0, 24), "1.4012984643248170709237");
  EXPECT_EQ(digits_of_text(exact_decimal(0x1p-1074).view()), exact_digits(rational_of(0x1p-1074)));
  EXPECT_EQ(digits_of_text(exact_decimal(0x1.fffffffffffffp-1022).view()),
            exact_digits(rational_of(0x1.fffffffffffffp-1022)));  // 767 significant digits
  EXPECT_EQ(exact_decimal(0x1.fffffffffffffp+1023).view().size(), 309u);
  // Below 1e-6 every digit and no trailing zero, also just below the
  // powers of ten, whose shortest form has the next exponent up.
  std::mt19937_64 random(kSeed + 3);
  std::vector<double> tiny;
  for (int k = 7; k <= 323; ++k) {
    const double power = std::strtod(("1e-" + std::to_string(k)).c_str(), nullptr);
    tiny.push_back(std::nextafter(power, 0.0));
    tiny.push_back(power);
  }
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t bits = random() % std::bit_cast<std::uint64_t>(1e-6);
    tiny.push_back(std::bit_cast<double>(bits | std::uint64_t{1}));
  }
  for (const double x : tiny) {
    const DecimalText exact = exact_decimal(-x);
    const std::string_view text = exact.view();
    EXPECT_EQ(digits_of_text(text), exact_digits(rational_of(-x))) << bits_of(x);
    EXPECT_NE(text[text.find('e') - 1], '0') << text;
  }
  EXPECT_EQ(shortest_decimal(0.1f).view(), "0.1");
  EXPECT_EQ(shortest_decimal(0x1.fffffep+127f).view(), "3.4028235e+38");
  EXPECT_EQ(shortest_decimal(0x1p-149f).view(), "1e-45");
  EXPECT_EQ(shortest_decimal(0.1).view(), "0.1");
  EXPECT_EQ(shortest_decimal(-kInfinity).view(), "-inf");
}

}  // namespace
}  // namespace fpshow
