// SPDX-License-Identifier: MIT
// The decimal text of an integer: the digit counts at each power of ten,
// the sign, and the ends of the 64-bit range.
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

}  // namespace
}  // namespace fpshow
