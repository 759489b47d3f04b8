// SPDX-License-Identifier: MIT
#pragma once
// One quick pass over the numbers users commonly type: an optional sign,
// digits with an optional point, and an optional exponent (a letter E, D or
// Q in either case and an optional sign, or a sign alone) of at most seven
// digits. The mantissa's first 19 digits are gathered in one 64-bit integer,
// eight at a time where the target allows. What this pass does not take (a
// longer mantissa whose first 19 digits hold fewer than 17 significant ones,
// a longer exponent, anything malformed) is left to scan_decimal_field.
//
// Inline, so that the conversion after it works on the scanned field in
// registers.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "numeric/decimal_field.hpp"
#include "numeric/eight_digits.hpp"

namespace fpshow {
namespace plain_decimal {

// The digits one 64-bit integer holds whatever they are: 10^19 < 2^64.
inline constexpr int kGatheredDigits = 19;
inline constexpr int kKeptDigits = 17;
// The longest exponent taken here.
inline constexpr int kExponentDigits = 7;

inline constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}();

constexpr unsigned digit_value(char c) noexcept {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
}
constexpr bool is_digit(char c) noexcept { return digit_value(c) < 10u; }
constexpr bool is_sign(char c) noexcept { return c == '+' || c == '-'; }
constexpr bool is_exponent_letter(char c) noexcept {
  const char lower = static_cast<char>(c | 0x20);  // only E/e, D/d, Q/q map to e, d, q
  return lower == 'e' || lower == 'd' || lower == 'q';
}

inline std::uint64_t load_word(const char* p) noexcept {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The decimal digits of 1 ≤ x < 2^64: from its bit width, one comparison.
inline int digit_count(std::uint64_t x) noexcept {
  const int bits = static_cast<int>(std::bit_width(x));
  const int guess = (bits * 1233) >> 12;  // ⌊bits · log10 2⌋, within one below
  return guess + (x >= kIntegerPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

}  // namespace plain_decimal

// Scans text[0..end) from its start for a number of that shape and returns
// where the shape ends: at `end` or at the first character that cannot
// continue it. [text, returned) is then a well-formed field, and `out`
// holds what scan_decimal_field gives for it. Returns null, with `out`
// meaningless, where the text does not start with such a number. Reads
// nothing at or beyond end. by_words false reads one digit at a time, as
// targets without eight-digit reads do (and their tests, on any host).
template <bool by_words = kEightDigitsAtOnce>
inline const char* scan_plain_decimal(const char* text, const char* end,
                                      DecimalField& out) noexcept {
  using namespace plain_decimal;
  const char* p = text;
  bool negative = false;
  if (p != end && is_sign(*p)) {
    negative = *p == '-';
    ++p;
  }
  // The mantissa: one or two runs of digits, a point between them. Its first
  // 19 digits, leading zeros included, are gathered as one integer.
  const char* const mantissa = p;
  const char* point = nullptr;
  std::uint64_t digits = 0;
  int count = 0;
  for (;;) {
    bool run_ended = false;
    if constexpr (by_words) {
      // While eight more digits fit in the 19.
      while (end - p >= 8 && count <= kGatheredDigits - 8) {
        const std::uint64_t values = eight_digits::digit_values(load_word(p));
        const int run = eight_digits::digit_run(values);
        if (run != 0) {
          digits = digits * kIntegerPowersOfTen[static_cast<std::size_t>(run)] +
                   eight_digits::value_of(values, run);
          count += run;
        }
        p += run;
        if (run < 8) {
          run_ended = true;
          break;
        }
      }
    }
    if (!run_ended) {
      for (; p != end && is_digit(*p); ++p) {
        if (count == kGatheredDigits) continue;
        digits = digits * 10 + digit_value(*p);
        ++count;
      }
    }
    if (point != nullptr || p == end || *p != '.') break;
    point = p++;
  }
  const std::int64_t integer_digits = (point != nullptr ? point : p) - mantissa;
  const std::int64_t all_digits = (p - mantissa) - (point != nullptr ? 1 : 0);
  if (all_digits == 0) return nullptr;  // a sign or point alone

  std::int64_t exponent = 0;
  bool exempt = false;
  if (p != end && (is_exponent_letter(*p) || is_sign(*p))) {
    if (!is_sign(*p)) {
      exempt = (*p | 0x20) == 'q';
      ++p;
      if (p != end && is_sign(*p)) ++p;
    } else {
      ++p;
    }
    const bool exponent_negative = p[-1] == '-';
    bool taken = false;
    if constexpr (by_words) {
      if (end - p >= 8) {
        const std::uint64_t values = eight_digits::digit_values(load_word(p));
        const int run = eight_digits::digit_run(values);
        if (run == 0 || run > kExponentDigits) return nullptr;
        exponent = eight_digits::value_of(values, run);
        p += run;
        taken = true;
      }
    }
    if (!taken) {
      const char* const exponent_digits = p;
      for (; p != end && is_digit(*p); ++p) {
        if (p - exponent_digits == kExponentDigits) return nullptr;
        exponent = exponent * 10 + digit_value(*p);
      }
      if (p == exponent_digits) return nullptr;
    }
    if (exponent_negative) exponent = -exponent;
  }

  out.negative = negative;
  out.exempt = exempt;
  const bool left_out = all_digits > count;  // digits beyond the first 19
  if (digits == 0) {
    // Zero, unless what was left out counts.
    out.significant = false;
    out.e = 0;
    out.n = 0;
    out.kept = 0;
    return left_out ? nullptr : p;
  }
  const int significant = digit_count(digits);
  // Where digits were left out, the 17 kept must all be among those gathered.
  if (left_out && significant < kKeptDigits) return nullptr;
  std::uint64_t n = digits;
  int kept = significant;
  if (kept > kKeptDigits) {
    n /= kIntegerPowersOfTen[static_cast<std::size_t>(kept - kKeptDigits)];
    kept = kKeptDigits;
  }
  while (n % 10 == 0) {
    n /= 10;
    --kept;
  }
  out.significant = true;
  out.n = n;
  out.kept = kept;
  // The gathered integer is d1.d2d3... × 10^(significant − 1) in units of
  // its last digit: 10^(integer digits not gathered − fraction digits gathered).
  const std::int64_t integer_gathered = integer_digits < count ? integer_digits : count;
  out.e =
      significant - 1 + (integer_digits - integer_gathered) - (count - integer_gathered) + exponent;
  return p;
}

}  // namespace fpshow
