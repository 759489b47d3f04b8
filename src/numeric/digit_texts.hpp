// SPDX-License-Identifier: MIT
#pragma once
// The texts of digits that the records, the line formats and the
// explanations compose: hexadecimal digits, four binary digits of a nibble,
// two hexadecimal digits of a byte, two decimal digits of 0 to 99. Made at
// compile time, looked up by value; and the decimal text of an integer
// composed from them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fpshow {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The four binary digits of each nibble, its top bit first: 5 is "0101".
inline constexpr std::array<std::array<char, 4>, 16> kNibbleBinaryTexts = [] {
  std::array<std::array<char, 4>, 16> texts{};
  for (std::size_t v = 0; v < 16; ++v) {
    for (std::size_t k = 0; k < 4; ++k) texts[v][k] = (v >> (3 - k) & 1u) != 0 ? '1' : '0';
  }
  return texts;
}();

// The two upper-case hexadecimal digits of each byte: 205 is "CD".
inline constexpr std::array<std::array<char, 2>, 256> kByteHexTexts = [] {
  std::array<std::array<char, 2>, 256> texts{};
  for (std::size_t v = 0; v < 256; ++v) texts[v] = {kHexDigits[v >> 4], kHexDigits[v & 0xFu]};
  return texts;
}();

// The two decimal digits of 0 to 99: 7 is "07".
inline constexpr std::array<std::array<char, 2>, 100> kTwoDigitTexts = [] {
  std::array<std::array<char, 2>, 100> texts{};
  for (std::size_t v = 0; v < 100; ++v) {
    texts[v] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  }
  return texts;
}();

// The decimal digits of value, a '-' before a negative one, written at `at`,
// which must have room for 20 characters; returns how many.
inline std::size_t integer_text(char* at, std::int64_t value) noexcept {
  // The magnitude in unsigned arithmetic, so that the most negative value
  // has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::size_t digits = 1;
  for (std::uint64_t power = 10; digits < 20 && magnitude >= power; power *= 10) ++digits;
  const std::size_t size = (value < 0 ? 1 : 0) + digits;
  at[0] = '-';
  // Two digits at a time from the last.
  std::size_t end = size;
  while (magnitude >= 100) {
    end -= 2;
    std::memcpy(at + end, kTwoDigitTexts[static_cast<std::size_t>(magnitude % 100)].data(), 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    std::memcpy(at + end - 2, kTwoDigitTexts[static_cast<std::size_t>(magnitude)].data(), 2);
  } else {
    at[end - 1] = static_cast<char>('0' + magnitude);
  }
  return size;
}

// The low `count` hexadecimal digits of value, upper case, leading zeros
// kept, written at `at`; count at most 16. Returns count.
inline std::size_t hex_text(char* at, std::uint64_t value, std::size_t count) noexcept {
  // Two digits a byte from the top, after the lone top nibble of an odd
  // count.
  std::size_t i = 0;
  if (count % 2 != 0) {
    at[0] = kHexDigits[value >> (4 * (count - 1)) & 0xFu];
    i = 1;
  }
  for (; i < count; i += 2) {
    std::memcpy(
        at + i,
        kByteHexTexts[static_cast<std::size_t>(value >> (4 * (count - 2 - i)) & 0xFFu)].data(), 2);
  }
  return count;
}

// The low `count` bits of `bits`, the top one first, as 0 and 1, written at
// `at`; count at most 64. Returns count.
inline std::size_t binary_text(char* at, std::uint64_t bits, std::size_t count) noexcept {
  // The top count % 4 bits from the end of their nibble's text, then four
  // at a time.
  const std::size_t lead = count % 4;
  if (lead != 0) {
    const auto& nibble =
        kNibbleBinaryTexts[static_cast<std::size_t>(bits >> (count - lead) & 0xFu)];
    for (std::size_t k = 0; k < lead; ++k) at[k] = nibble[4 - lead + k];
  }
  for (std::size_t i = lead; i < count; i += 4) {
    std::memcpy(at + i,
                kNibbleBinaryTexts[static_cast<std::size_t>(bits >> (count - 4 - i) & 0xFu)].data(),
                4);
  }
  return count;
}

}  // namespace fpshow
