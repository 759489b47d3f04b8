// SPDX-License-Identifier: MIT
// The decimal text of an integer: the digit counts at each power of ten,
// the sign, and the ends of the 64-bit range; the hexadecimal and binary
// digits of a word, odd counts and the bits above the count.
#include "numeric/digit_texts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace fpshow {
namespace {

TEST(IntegerText, DigitsAndSign) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-1, "-1"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {-126, "-126"},
      {1023, "1023"},
      {-1074, "-1074"},
      {100000, "100000"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    // Written into an area marked past the text, which must stay untouched.
    char area[24];
    for (char& ch : area) ch = '#';
    const std::size_t size = integer_text(area, c.value);
    EXPECT_EQ(std::string(area, size), c.text);
    EXPECT_EQ(std::string(area + size, sizeof area - size), std::string(sizeof area - size, '#'))
        << c.text;
  }
}

TEST(WordDigits, HexadecimalAndBinary) {
  const struct {
    std::uint64_t value;
    std::size_t count;
    const char* hex;
  } hex_cases[] = {
      {0x3DCCCCCD, 8, "3DCCCCCD"},
      {0xABC, 3, "ABC"},
      {0x12345, 4, "2345"},  // the bits above the count left out
      {0xF, 1, "F"},
      {0x0, 5, "00000"},
      {0xBFB999999999999A, 16, "BFB999999999999A"},
      {0x8000000000000, 13, "8000000000000"},
  };
  for (const auto& c : hex_cases) {
    char area[16];
    EXPECT_EQ(std::string(area, hex_text(area, c.value, c.count)), c.hex);
  }
  const struct {
    std::uint64_t bits;
    std::size_t count;
    const char* binary;
  } binary_cases[] = {
      {0x4CCCCD, 23, "10011001100110011001101"},
      {0x5, 3, "101"},
      {0xD, 2, "01"},  // the bits above the count left out
      {0x9, 4, "1001"},
      {0x1, 1, "1"},
      {0x200, 10, "1000000000"},
  };
  for (const auto& c : binary_cases) {
    char area[64];
    EXPECT_EQ(std::string(area, binary_text(area, c.bits, c.count)), c.binary);
  }
}

}  // namespace
}  // namespace fpshow
