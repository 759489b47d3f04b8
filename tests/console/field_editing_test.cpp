// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "console/hex_field.hpp"
#include "console/integer_field.hpp"

namespace fpshow {
namespace {

// The field is edited between two guard bytes that must stay untouched, by
// both editors; the in-line one must agree with the general one.
std::string integer_field(std::int32_t value, std::size_t width, std::size_t min_digits) {
  std::string area(width + 2, '#');
  edit_integer_field(value, width, min_digits, area.data() + 1);
  EXPECT_EQ(area.front(), '#');
  EXPECT_EQ(area.back(), '#');
  std::string inline_area(width + 2, '#');
  edit_integer_field_inline(value, width, min_digits, inline_area.data() + 1);
  EXPECT_EQ(inline_area, area) << "in-line editor, value " << value << " width " << width;
  return area.substr(1, width);
}

std::string hex_field(std::uint32_t bits, std::size_t width) {
  const std::array<std::uint8_t, 4> bytes = {
      static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
      static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  std::string area(width + 2, '#');
  edit_hex_field(bytes, width, area.data() + 1);
  EXPECT_EQ(area.front(), '#');
  EXPECT_EQ(area.back(), '#');
  return area.substr(1, width);
}

TEST(IntegerField, Editing) {
  const struct {
    std::int32_t value;
    std::size_t width, min_digits;
    const char* field;
  } cases[] = {
      // The exponent field of the digits record, width 4, at least 1 digit.
      {0, 4, 1, "   0"},
      {9, 4, 1, "   9"},
      {-4, 4, 1, "  -4"},
      {-100, 4, 1, "-100"},
      {1023, 4, 1, "1023"},
      {-999, 4, 1, "-999"},
      {-1000, 4, 1, "****"},
      {-1023, 4, 1, "****"},
      {9999, 4, 1, "9999"},
      {10000, 4, 1, "****"},
      // The digit fields, width 1.
      {0, 1, 1, "0"},
      {1, 1, 1, "1"},
      {-1, 1, 1, "*"},  // a sign needs a column of its own
      {9, 1, 1, "9"},
      {10, 1, 1, "*"},
      {INT32_MIN, 1, 1, "*"},
      {0, 1, 0, " "},
      {4, 1, 0, "4"},
      {4, 1, 2, "*"},
      // Minimum digits: leading zeros after the sign; more than fit is asterisks.
      {5, 4, 3, " 005"},
      {-5, 4, 3, "-005"},
      {-5, 3, 3, "***"},
      {12345, 6, 3, " 12345"},
      {7, 2, 3, "**"},
      {0, 3, 0, "   "},  // zero with no digits required is blank
      {0, 3, 2, " 00"},
      {3, 3, 0, "  3"},
      // The ends of the 32-bit range; -2^31 has 10 digits.
      {INT32_MIN, 11, 1, "-2147483648"},
      {INT32_MIN, 10, 1, "**********"},
      {INT32_MAX, 10, 1, "2147483647"},
      {INT32_MAX, 9, 1, "*********"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(integer_field(c.value, c.width, c.min_digits), c.field)
        << "value " << c.value << " width " << c.width << " min " << c.min_digits;
  }
}

// The in-line editor against the general one over the exponent field and
// beyond the ends of its table, for every number of digits required.
TEST(IntegerField, InLineEditorOverTheExponentRange) {
  for (std::size_t min_digits = 0; min_digits <= 2; ++min_digits) {
    for (std::int32_t value = -1100; value <= 10100; ++value) {
      char general[4];
      char in_line[4];
      edit_integer_field(value, 4, min_digits, general);
      edit_integer_field_inline(value, 4, min_digits, in_line);
      ASSERT_EQ(std::string(in_line, 4), std::string(general, 4))
          << "value " << value << " min " << min_digits;
    }
  }
}

TEST(HexField, Editing) {
  const struct {
    std::uint32_t bits;
    std::size_t width;
    const char* field;
  } cases[] = {
      // Eight digits, most significant byte first, upper case, zeros kept.
      {0x00000000u, 8, "00000000"},
      {0x3FC00000u, 8, "3FC00000"},
      {0xDEADBEEFu, 8, "DEADBEEF"},
      {0x0ABCDEF1u, 8, "0ABCDEF1"},
      {0x00000001u, 8, "00000001"},
      {0x12345678u, 8, "12345678"},  // byte order: a swap would show 78563412
      // Wider fields get blanks in front; narrower keep the last digits.
      {0xDEADBEEFu, 10, "  DEADBEEF"},
      {0xDEADBEEFu, 9, " DEADBEEF"},
      {0xDEADBEEFu, 3, "EEF"},
      {0xDEADBEEFu, 1, "F"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex_field(c.bits, c.width), c.field) << std::hex << c.bits << " width " << c.width;
  }
}

}  // namespace
}  // namespace fpshow
