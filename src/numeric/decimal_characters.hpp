// SPDX-License-Identifier: MIT
#pragma once
// The character classes of a decimal field, shared by the general scan and
// the one-pass scan of plain numbers.
#include <array>
#include <cstdint>

namespace fpshow::decimal_characters {

constexpr unsigned digit_value(char c) noexcept {
  return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
}
constexpr bool is_digit(char c) noexcept { return digit_value(c) < 10u; }
constexpr bool is_sign(char c) noexcept { return c == '+' || c == '-'; }
constexpr bool is_exponent_letter(char c) noexcept {
  const char lower = static_cast<char>(c | 0x20);  // only E/e, D/d, Q/q map to e, d, q
  return lower == 'e' || lower == 'd' || lower == 'q';
}

// What a character begins of an exponent, from one table look-up.
enum class ExponentStart : std::uint8_t { kNone, kLetter, kExemptLetter, kSign };

inline constexpr std::array<ExponentStart, 256> kExponentStarts = [] {
  std::array<ExponentStart, 256> starts{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    if (is_sign(ch)) {
      starts[static_cast<std::size_t>(c)] = ExponentStart::kSign;
    } else if (is_exponent_letter(ch)) {
      const bool q = (ch | 0x20) == 'q';
      starts[static_cast<std::size_t>(c)] =
          q ? ExponentStart::kExemptLetter : ExponentStart::kLetter;
    }
  }
  return starts;
}();

constexpr ExponentStart exponent_start(char c) noexcept {
  return kExponentStarts[static_cast<unsigned char>(c)];
}

}  // namespace fpshow::decimal_characters
