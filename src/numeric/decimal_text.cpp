// SPDX-License-Identifier: MIT
#include "numeric/decimal_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "numeric/exact_digits.hpp"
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

char* put_infinity_or_nan(char* p, double x) noexcept {
  const char* const text = std::isinf(x) ? "inf" : "nan";
  std::memcpy(p, text, 3);
  return p + 3;
}

// "e", the sign, then at least two digits, as std::to_chars writes them.
char* put_exponent(char* p, int exponent) noexcept {
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) {
    *p++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  *p++ = static_cast<char>('0' + magnitude / 10);
  *p++ = static_cast<char>('0' + magnitude % 10);
  return p;
}

// All the digits with the point where fraction_digits puts it: a leading
// "0." and zeros when there are no integer digits.
char* put_fixed(char* p, const ExactDigits& d) noexcept {
  const std::size_t fraction = static_cast<std::size_t>(d.fraction_digits);
  if (fraction == 0) {
    std::memcpy(p, d.digits(), d.count);
    return p + d.count;
  }
  if (d.count > fraction) {
    const std::size_t whole = d.count - fraction;
    std::memcpy(p, d.digits(), whole);
    p += whole;
    *p++ = '.';
    std::memcpy(p, d.digits() + whole, fraction);
    return p + fraction;
  }
  *p++ = '0';
  *p++ = '.';
  std::memset(p, '0', fraction - d.count);
  p += fraction - d.count;
  std::memcpy(p, d.digits(), d.count);
  return p + d.count;
}

// The digits rounded to 1 + precision significant ones, in std::to_chars'
// scientific form: "1.25e-07", "3e+10" for precision 0. A carry out of the
// first digit leaves only nines turned zeros behind: the first becomes 1
// and the exponent grows by one.
char* put_scientific(char* p, const ExactDigits& d, int precision) noexcept {
  const std::size_t keep = static_cast<std::size_t>(precision) + 1;
  const char* const digits = d.digits();
  int exponent = d.exponent;
  char* const lead = p;
  *p++ = digits[0];
  if (precision > 0) {
    *p++ = '.';
    const std::size_t present = (d.count < keep ? d.count : keep) - 1;
    std::memcpy(p, digits + 1, present);
    p += present;
    std::memset(p, '0', keep - 1 - present);
    p += keep - 1 - present;
  }
  if (d.count > keep && rounds_up(d, keep)) {
    char* digit = p - 1;
    for (;;) {
      if (*digit == '.') {
        --digit;
      } else if (*digit != '9') {
        ++*digit;
        break;
      } else {
        *digit = '0';
        if (digit == lead) {
          *digit = '1';
          ++exponent;
          break;
        }
        --digit;
      }
    }
  }
  return put_exponent(p, exponent);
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
  const ExactDigits exact = exact_digits(x, 18);  // enough for 17 digits
  char digits[40];
  digits[0] = '-';
  char* const unsigned_part = digits + (std::signbit(x) ? 1 : 0);
  for (int precision = 0; precision < 17; ++precision) {
    const char* const end = put_scientific(unsigned_part, exact, precision);
    double read = 0.0;
    std::from_chars(digits, end, read);
    const LayoutWord back = round_to_format(read, format);
    if (back.held && back.word == target.word && std::fabs(read - x) != half_unit) {
      // The shortest text of the double read has as many digits, and reads
      // back as it does.
      return shortest(read);
    }
  }
  return shortest(x);
}

namespace {

// The text of x at `at`: its sign, then infinity or NaN as std::to_chars
// writes them, or what put_finite(p) writes at p for a finite x, zero
// included. Returns its length.
template <class PutFinite>
std::size_t put_decimal_text(char* at, double x, PutFinite&& put_finite) noexcept {
  char* p = at;
  if (std::signbit(x)) *p++ = '-';
  p = std::isfinite(x) ? put_finite(p) : put_infinity_or_nan(p, x);
  return static_cast<std::size_t>(p - at);
}

template <class PutFinite>
DecimalText decimal_text(double x, PutFinite&& put_finite) noexcept {
  DecimalText text;
  text.length = put_decimal_text(text.chars.data(), x, std::forward<PutFinite>(put_finite));
  return text;
}

}  // namespace

std::size_t put_exact_decimal(char* at, double x) noexcept {
  return put_decimal_text(at, x, [x](char* p) noexcept {
    if (x == 0.0) {
      *p++ = '0';
      return p;
    }
    const ExactDigits digits = exact_digits(x);
    // Below 1e-6 every digit in scientific form, otherwise in fixed form.
    // The scientific digits end on the 5 of M 5^-q, so none is a trailing
    // zero.
    return std::fabs(x) >= 1e-6 ? put_fixed(p, digits)
                                : put_scientific(p, digits, static_cast<int>(digits.count) - 1);
  });
}

DecimalText exact_decimal(double x) noexcept {
  DecimalText text;
  text.length = put_exact_decimal(text.chars.data(), x);
  return text;
}

DecimalText scientific_decimal(double x, int precision) noexcept {
  return decimal_text(x, [x, precision](char* p) noexcept {
    if (x == 0.0) {
      *p++ = '0';
      if (precision > 0) {
        *p++ = '.';
        std::memset(p, '0', static_cast<std::size_t>(precision));
        p += precision;
      }
      return put_exponent(p, 0);
    }
    // One digit beyond those kept, and whether any nonzero one follows.
    return put_scientific(p, exact_digits(x, static_cast<std::size_t>(precision) + 2), precision);
  });
}

}  // namespace fpshow
