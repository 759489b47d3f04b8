// SPDX-License-Identifier: MIT
#include "numeric/nearest_single.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <system_error>

#include "numeric/decimal_field.hpp"

namespace fpshow {
namespace {

bool is_significand_char(char c) noexcept { return (c >= '0' && c <= '9') || c == '.'; }

}  // namespace

bool nearest_single(const char* field, std::size_t length, std::uint32_t& word) noexcept {
  DecimalField scanned;
  if (length > kNearestSingleMaxField || !scan_decimal_field(field, length, scanned)) return false;
  return nearest_single(field, length, scanned, word);
}

bool nearest_single(const char* field, std::size_t length, const DecimalField& scanned,
                    std::uint32_t& word) noexcept {
  if (length > kNearestSingleMaxField) return false;
  const std::uint32_t sign = scanned.negative ? 0x80000000u : 0u;
  if (!scanned.significant) {
    word = sign;
    return true;
  }
  // The same number in the syntax of std::from_chars: no "+" sign, and an
  // exponent always after "e" (the field may use D, Q or a sign alone).
  std::array<char, kNearestSingleMaxField + 1> text;
  std::size_t n = 0;
  std::size_t k = 0;
  if (field[0] == '+' || field[0] == '-') {
    if (field[0] == '-') text[n++] = '-';
    k = 1;
  }
  for (; k < length && is_significand_char(field[k]); ++k) text[n++] = field[k];
  if (k < length) {
    if (field[k] != '+' && field[k] != '-') ++k;  // the exponent letter
    text[n++] = 'e';
    for (; k < length; ++k) text[n++] = field[k];
  }
  float single = 0.0f;
  const auto result = std::from_chars(text.data(), text.data() + n, single);
  if (result.ec == std::errc::result_out_of_range) {
    // Rounded to zero or beyond the largest single: e is the power of ten of
    // the first significant digit.
    word = sign | (scanned.e < 0 ? 0u : 0x7F800000u);
    return true;
  }
  if (result.ec != std::errc() || result.ptr != text.data() + n) return false;
  word = std::bit_cast<std::uint32_t>(single);
  return true;
}

}  // namespace fpshow
