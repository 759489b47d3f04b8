// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "decimal_outcome.hpp"
#include "exact_conversion_model.hpp"

namespace fpshow::testing {
namespace {

constexpr std::uint64_t kSeed = 0x5EED'DEC1'3A1F'0001;

// mt19937_64's sequence is fixed by the standard; the helpers below avoid
// the library's distributions, whose results are not.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t below(std::uint64_t n) { return engine_() % n; }
  int between(int low, int high) {  // inclusive
    return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low + 1)));
  }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  // count significant digits: the first non-zero, the last non-zero when asked.
  std::string digits(int count, bool last_non_zero) {
    std::string d;
    for (int i = 0; i < count; ++i) d += static_cast<char>('0' + below(10));
    d[0] = static_cast<char>('1' + below(9));
    if (last_non_zero) d.back() = static_cast<char>('1' + below(9));
    return d;
  }

 private:
  std::mt19937_64 engine_;
};

// How a value d1.d2d3... × 10^e is written: sign, letter ('\0' for a bare
// signed exponent, 'E' written as none when X = 0 and leave_out_zero).
struct Style {
  char sign;    // '\0', '+' or '-'
  char letter;  // 'E', 'e', 'D', 'd', 'Q', 'q' or '\0'
};

Style random_style(Random& r, bool allow_q) {
  static constexpr char kLetters[] = {'E', 'e', 'D', 'd', 'Q', 'q', '\0'};
  static constexpr char kSigns[] = {'\0', '+', '-'};
  Style s{kSigns[r.below(3)], kLetters[r.below(allow_q ? 7 : 4)]};
  if (!allow_q && r.chance(30)) s.letter = '\0';
  return s;
}

std::string exponent_text(long x, char letter, bool may_omit) {
  if (x == 0 && may_omit) return "";
  std::string t;
  if (letter != '\0') t += letter;
  if (x < 0)
    t += '-';
  else if (letter == '\0')
    t += '+';
  return t + std::to_string(x < 0 ? -x : x);
}

// The significant digits `digits` with leading exponent e, laid out at
// random: the point anywhere (or not written), leading zeros before the
// first significant digit, trailing zeros after the point, the exponent
// adjusted to match.
std::string random_layout(Random& r, const std::string& digits, long e, Style style) {
  const int length = static_cast<int>(digits.size());
  std::string field;
  if (style.sign != '\0') field += style.sign;
  long x;
  if (r.chance(25)) {
    // ".000ddd": zeros after the point, then the digits.
    const int zeros = r.between(0, 4);
    if (r.chance(50)) field += '0';
    field += '.' + std::string(static_cast<std::size_t>(zeros), '0') + digits;
    x = e + zeros + 1;
  } else {
    const int before = r.between(1, length);  // digits before the point
    field += std::string(static_cast<std::size_t>(r.chance(20) ? r.between(1, 3) : 0), '0');
    field += digits.substr(0, static_cast<std::size_t>(before));
    const bool point = before < length || r.chance(50);
    if (point) field += '.' + digits.substr(static_cast<std::size_t>(before));
    x = e - (before - 1);
  }
  if (field.find('.') != std::string::npos && r.chance(20))
    field += std::string(static_cast<std::size_t>(r.between(1, 3)), '0');
  return field + exponent_text(x, style.letter, style.letter != 'Q' && style.letter != 'q');
}

std::string trace(std::uint64_t seed, int i, const std::string& field) {
  return "seed " + std::to_string(seed) + " case " + std::to_string(i) + " field \"" + field + '"';
}

// At most 15 significant digits and −22 ≤ k ≤ 22: N, 10^|k| and hence the
// one rounding of N × 10^k or N ÷ 10^|k| are exact, so the result is the
// nearest double, as strtod gives it.
TEST(ConvertDecimalProperty, ShortFieldsAreNearestDouble) {
  Random r(kSeed);
  for (int i = 0; i < 100000; ++i) {
    const std::string digits = r.digits(r.between(1, 15), true);
    const int k = r.between(-22, 22);
    const long e = k + static_cast<long>(digits.size()) - 1;
    const Style style = random_style(r, false);
    const std::string field = random_layout(r, digits, e, style);
    const std::string reference = (style.sign == '-' ? "-" : "") + digits + "e" + std::to_string(k);
    const double nearest = std::strtod(reference.c_str(), nullptr);
    ASSERT_EQ(convert_field(field), DecimalOutcome::value(std::bit_cast<std::uint64_t>(nearest)))
        << trace(kSeed, i, field) << " reference " << reference;
  }
}

// Significant digits after the 17th are dropped without rounding: any field
// of 18 to 40 significant digits gives what its first 17 give, over the
// whole range including the out-of-range and overflow outcomes.
TEST(ConvertDecimalProperty, DigitsAfterSeventeenthAreDropped) {
  const std::uint64_t seed = kSeed + 1;
  Random r(seed);
  for (int i = 0; i < 50000; ++i) {
    const std::string digits = r.digits(r.between(18, 40), false);
    const long e = r.chance(20) ? r.between(300, 309) : r.between(-309, 309);
    const Style style = random_style(r, true);
    const bool range_test = r.chance(80);
    const std::string field = random_layout(r, digits, e, style);
    std::string cut;
    if (style.sign != '\0') cut += style.sign;
    cut += digits.substr(0, 1) + '.' + digits.substr(1, 16) +
           exponent_text(e, style.letter == '\0' ? 'E' : style.letter, false);
    ASSERT_EQ(convert_field(field, range_test), convert_field(cut, range_test))
        << trace(seed, i, field) << " cut " << cut << " range test " << range_test;
  }
}

// Near the top of the range and in the subnormal range the roundings of the
// significand, the scale factor and the product or quotient all show; the
// GMP model performs each on the exact value.
TEST(ConvertDecimalProperty, RangeEndsMatchExactModel) {
  const std::uint64_t seed = kSeed + 2;
  Random r(seed);
  for (int i = 0; i < 30000; ++i) {
    std::string digits;
    long e;
    switch (r.below(4)) {
      case 0:  // close to the range limit 1.797693134862315E308 and the largest double
        digits = "17976931348623" + r.digits(r.between(1, 3), true);
        digits[0] = '1';
        e = 308;
        break;
      case 1:  // the top decades
        digits = r.digits(r.between(1, 17), true);
        e = r.between(290, 308);
        break;
      case 2:  // subnormal quotients, and k < −308 for long N
        digits = r.digits(r.between(1, 17), true);
        e = r.between(-308, -300);
        break;
      default:  // near the smallest normal 2.2250738585072014E-308
        digits = "22250738585072" + r.digits(r.between(1, 3), true);
        digits[0] = '2';
        e = -308;
        break;
    }
    const Style style = random_style(r, true);
    const bool range_test = r.chance(80);
    const std::string field = random_layout(r, digits, e, style);
    const std::uint64_t n = std::stoull(digits);
    const int k = static_cast<int>(e) - (static_cast<int>(digits.size()) - 1);
    const bool exempt = style.letter == 'Q' || style.letter == 'q';
    ASSERT_EQ(convert_field(field, range_test),
              model_conversion(n, k, style.sign == '-', exempt, range_test))
        << trace(seed, i, field) << " range test " << range_test;
  }
}

}  // namespace
}  // namespace fpshow::testing
