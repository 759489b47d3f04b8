// SPDX-License-Identifier: MIT
#include "numeric/decimal_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "numeric/layout_word.hpp"

namespace fpshow {
namespace {

template <typename Real>
DecimalText shortest(Real x) noexcept {
  DecimalText text;
  const auto result = std::to_chars(text.chars.data(), text.chars.data() + text.chars.size(), x);
  text.length = static_cast<std::size_t>(result.ptr - text.chars.data());
  return text;
}

// Digits after the point in the exact decimal of x = M 2^q, M odd: -q when
// q < 0 (the last of them a 5), none otherwise.
int fraction_digits_of(double x) noexcept {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t field = bits & ((std::uint64_t{1} << 52) - 1);
  const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
  const std::uint64_t M = biased == 0 ? field : field | std::uint64_t{1} << 52;
  const int q = (biased == 0 ? -1074 : biased - 1075) + std::countr_zero(M);
  return q < 0 ? -q : 0;
}

}  // namespace

DecimalText shortest_decimal(float x) noexcept { return shortest(x); }
DecimalText shortest_decimal(double x) noexcept { return shortest(x); }

DecimalText shortest_decimal(double x, IeeeFormat format) noexcept {
  if (format == kDoubleFormat) return shortest(x);
  if (format == kSingleFormat) return shortest(static_cast<float>(x));
  if (x == 0.0 || !std::isfinite(x)) return shortest(x);
  const LayoutWord target = round_to_format(x, format);
  // The unit of x's last place in the format, to tell a candidate at a
  // midpoint of x's neighbours: its double may be the midpoint where its
  // decimal is not, and the second rounding then decides on the wrong side.
  // Such a candidate is passed over; a longer one is never at a midpoint.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int lead = static_cast<int>((bits >> 52) & 0x7FFu) - 1023;  // x is normal
  const int e_min = 1 - format.bias();
  const int unit_exponent = (lead < e_min ? e_min : lead) - format.fraction_bits;
  const double half_unit =
      std::bit_cast<double>(static_cast<std::uint64_t>(unit_exponent - 1 + 1023) << 52);
  char digits[40];
  for (int precision = 0; precision < 17; ++precision) {
    const auto written =
        std::to_chars(digits, digits + sizeof digits, x, std::chars_format::scientific, precision);
    double read = 0.0;
    std::from_chars(digits, written.ptr, read);
    const LayoutWord back = round_to_format(read, format);
    if (back.held && back.word == target.word && std::fabs(read - x) != half_unit) {
      // The shortest text of the double read has as many digits, and reads
      // back as it does.
      return shortest(read);
    }
  }
  return shortest(x);
}

DecimalText exact_decimal(double x) noexcept {
  DecimalText text;
  char* const first = text.chars.data();
  char* const last = first + text.chars.size();
  if (x == 0.0 || !std::isfinite(x)) return shortest(x);
  if (std::fabs(x) >= 1e-6) {
    const auto result =
        std::to_chars(first, last, x, std::chars_format::fixed, fraction_digits_of(x));
    text.length = static_cast<std::size_t>(result.ptr - first);
    return text;
  }
  // x = M 2^q with M odd and q < 0 is M 5^-q / 10^-q: its significant
  // digits are those of the integer M 5^-q, which ends on a 5, so there are
  // d - q + 1 of them where 10^d <= |x| < 10^(d+1). x rounded to 17 digits
  // has the exponent d, or d + 1 when |x| lies just below a power of ten;
  // the digit too many is then a trailing zero, which goes below.
  const auto brief = std::to_chars(first, last, x, std::chars_format::scientific, 16);
  const std::string_view brief_text(first, static_cast<std::size_t>(brief.ptr - first));
  int d = 0;
  const std::string_view exponent_text = brief_text.substr(brief_text.find('e') + 1);
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), d);
  const auto result =
      std::to_chars(first, last, x, std::chars_format::scientific, d + fraction_digits_of(x));
  const std::string_view all(first, static_cast<std::size_t>(result.ptr - first));
  const std::size_t e = all.find('e');
  std::size_t end = all.find_last_not_of('0', e - 1) + 1;
  if (all[end - 1] == '.') --end;
  const std::size_t exponent_length = all.size() - e;
  for (std::size_t k = 0; k < exponent_length; ++k) first[end + k] = first[e + k];
  text.length = end + exponent_length;
  return text;
}

}  // namespace fpshow
