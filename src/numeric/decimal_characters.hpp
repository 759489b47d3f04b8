// SPDX-License-Identifier: MIT
#pragma once
// The character classes of a decimal field, shared by the general scan and
// the one-pass scan of plain numbers.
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

}  // namespace fpshow::decimal_characters
