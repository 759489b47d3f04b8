// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/binary_digit_word.hpp"
#include "console/output_value.hpp"
#include "numeric/word32.hpp"

namespace fpshow {
namespace {

#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2

using Values = std::array<OutputValue, 32>;

// The values of the bits of `bits`, value k from bit k.
Values digits_of(std::uint32_t bits) {
  Values values;
  for (std::size_t k = 0; k < 32; ++k)
    values[k] = OutputValue::integer(static_cast<std::int32_t>(bits >> k & 1u));
  return values;
}

TEST(BinaryDigitText, DigitsOfEveryPatternDrawn) {
  std::uint32_t bits = 0x9E3779B9u;
  for (int draw = 0; draw < 2000; ++draw) {
    bits = bits * 1664525u + 1013904223u;
    const std::uint32_t pattern = draw == 0 ? 0u : draw == 1 ? ~0u : bits;
    const Values values = digits_of(pattern);
    std::string expected;
    for (std::size_t k = 0; k < 32; ++k) expected += (pattern >> k & 1u) != 0 ? '1' : '0';
    char text[32];
    ASSERT_TRUE(binary_digit_text(values.data(), text)) << std::hex << pattern;
    ASSERT_EQ(std::string(text, 32), expected) << std::hex << pattern;
  }
}

// Any value other than an integer 0 or 1, at any of the 32 places, and
// whatever the digits around it, is declined with the text untouched: the
// integers next to 0 and 1, those whose low bytes or halves are 0 or 1,
// the extremes, reals with the bits of 0 and 1, and a value whose bytes
// after the kind are not zero.
TEST(BinaryDigitText, DeclinesAnyOtherValueAtAnyPlace) {
  OutputValue stray_byte = OutputValue::integer(1);
  stray_byte.unused[2] = 1;
  const OutputValue others[] = {OutputValue::integer(2),
                                OutputValue::integer(-1),
                                OutputValue::integer(-2),
                                OutputValue::integer(127),
                                OutputValue::integer(128),
                                OutputValue::integer(255),
                                OutputValue::integer(256),
                                OutputValue::integer(257),
                                OutputValue::integer(1 << 16),
                                OutputValue::integer((1 << 16) + 1),
                                OutputValue::integer(32767),
                                OutputValue::integer(32768),
                                OutputValue::integer(INT32_MIN),
                                OutputValue::integer(INT32_MIN + 1),
                                OutputValue::integer(INT32_MAX),
                                OutputValue::real(Word32(0)),
                                OutputValue::real(Word32(1)),
                                OutputValue::real(Word32(0x3F800000u)),
                                stray_byte};
  for (const std::uint32_t pattern : {0u, ~0u, 0x5A5AC33Cu}) {
    for (std::size_t place = 0; place < 32; ++place) {
      for (const OutputValue& other : others) {
        Values values = digits_of(pattern);
        values[place] = other;
        char text[32];
        std::memset(text, '#', sizeof text);
        ASSERT_FALSE(binary_digit_text(values.data(), text)) << "place " << place;
        ASSERT_EQ(std::string(text, 32), std::string(32, '#')) << "place " << place;
      }
    }
  }
}

#endif

}  // namespace
}  // namespace fpshow
