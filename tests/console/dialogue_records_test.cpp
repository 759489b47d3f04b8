// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/dialogue_layouts.hpp"
#include "console/output_value.hpp"
#include "console/write_record.hpp"
#include "numeric/word32.hpp"
#include "support/captured_output.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::CapturedOutput;
using testing::failure_of;

// E and B(1) to B(32) as the cycle hands them over; the digits are given as
// the record groups them ("1.100 0000 ..."), '.' and blanks ignored.
std::array<OutputValue, 33> digits_values(std::int32_t e, std::string_view grouped) {
  // The array is value-initialised and slot 0 takes the exponent, so the digits start at index 1
  // and end at index 32.
  std::array<OutputValue, 33> values{};
  values[0] = OutputValue::integer(e);
  std::size_t i = 1;
  for (char c : grouped) {
    // Indexing with at() makes a 33rd binary digit throw instead of being stored past the array.
    if (c == '0' || c == '1') values.at(i++) = OutputValue::integer(c - '0');
  }
  // After exactly 32 digits i stands at 33. A mistyped row with fewer digits would leave default
  // values at the end, and this check names the row that caused it.
  EXPECT_EQ(i, 33u) << grouped;
  return values;
}

// The capture is set up before the write, so the returned bytes are the whole record with its line
// end. A failed write is reported here as a test failure, and whatever was captured is still
// returned for the caller to compare.
std::string digits_record_for(std::int32_t e, std::string_view grouped) {
  CapturedOutput output;
  const auto values = digits_values(e, grouped);
  EXPECT_EQ(failure_of([&] { write_record(digits_record(), values.data(), values.size()); }),
            std::nullopt);
  return output.bytes();
}

// The float goes in as its 32-bit pattern, so the record shows the encoding and not a decimal
// number: 1.5f has sign 0, biased exponent 127 and only the top fraction bit set, which gives
// 3FC00000.
OutputValue ieee_value(float y) {
  Word32 word;
  word.set_single(y);
  return OutputValue::real(word);
}

// The bits are passed as a signed integer, so 0x8576E979 is handed over as -2055804551 and must
// still print as 8576E979.
OutputValue pic_value(std::uint32_t bits) {
  return OutputValue::integer(Word32(bits).as_integer());
}

// The by-value parameter serves as an array of one element, so this suits only layouts that take a
// single value.
std::string one_value_record(const RecordLayout& layout, OutputValue value) {
  CapturedOutput output;
  EXPECT_EQ(failure_of([&] { write_record(layout, &value, 1); }), std::nullopt);
  return output.bytes();
}

TEST(DialogueRecords, PromptIsTenCharactersWithoutLineEnd) {
  CapturedOutput output;
  // The prompt is fixed text and consumes no value, hence the null pointer with a count of 0.
  EXPECT_EQ(failure_of([] { write_record(prompt_record(), nullptr, 0); }), std::nullopt);
  EXPECT_EQ(output.bytes(), " ENTER Y: ");
}

TEST(DialogueRecords, DigitsRecord) {
  const struct {
    std::int32_t e;
    const char* digits;
    const char* record;  // without its CR LF
  } cases[] = {
      // Worked turns: 1.5, -0.1 (the sign is not shown), 123.456.
      {0, "1.100 0000 0000 0000 0000 0000 0000 0000",
       " e =    0   f = 1.100 0000 0000 0000 0000 0000 0000 0000"},
      {-4, "1.100 1100 1100 1100 1100 1100 1100 1100",
       " e =   -4   f = 1.100 1100 1100 1100 1100 1100 1100 1100"},
      {6, "1.111 0110 1110 1001 0111 1000 1101 0100",
       " e =    6   f = 1.111 0110 1110 1001 0111 1000 1101 0100"},
      // The largest double below 8: the fraction rounds to 0.111...
      {3, "0.111 1111 1111 1111 1111 1111 1111 1111",
       " e =    3   f = 0.111 1111 1111 1111 1111 1111 1111 1111"},
      // The ends of the exponent field: -999 fits, -1000 and below do not.
      {1023, "1.000 0000 0000 0000 0000 0000 0000 0001",
       " e = 1023   f = 1.000 0000 0000 0000 0000 0000 0000 0001"},
      {-999, "1.000 0000 0000 0000 0000 0000 0000 0000",
       " e = -999   f = 1.000 0000 0000 0000 0000 0000 0000 0000"},
      {-1000, "1.000 0000 0000 0000 0000 0000 0000 0000",
       " e = ****   f = 1.000 0000 0000 0000 0000 0000 0000 0000"},
      {-1023, "1.010 1010 1010 1010 1010 1010 1010 1010",
       " e = ****   f = 1.010 1010 1010 1010 1010 1010 1010 1010"},
  };
  for (const auto& c : cases) {
    const std::string record = digits_record_for(c.e, c.digits);
    // The table rows leave out the line end, so it is added here, and the comparison covers it
    // too.
    EXPECT_EQ(record, std::string(c.record) + "\r\n") << "E = " << c.e;
    // The 56 columns are 5 for " e = ", 4 for the exponent, 7 for "   f = ", 5 for the first
    // digits with their point, and 7 groups of a blank and four digits, 35 in all. The other 2 are
    // CR and LF.
    EXPECT_EQ(record.size(), 56u + 2u);  // no trailing blank after the last group
  }
}

TEST(DialogueRecords, IeeeAndPicRecords) {
  const struct {
    const RecordLayout& layout;
    OutputValue value;
    const char* record;
  } cases[] = {
      {ieee_record(), ieee_value(1.5f), " IEEE FORMAT: 3FC00000\r\n"},
      {ieee_record(), ieee_value(-0.1f), " IEEE FORMAT: BDCCCCCD\r\n"},
      {ieee_record(), ieee_value(3.4028235e38f), " IEEE FORMAT: 7F7FFFFF\r\n"},
      {ieee_record(), ieee_value(0.0f), " IEEE FORMAT: 00000000\r\n"},
      {ieee_record(), ieee_value(1e-45f), " IEEE FORMAT: 00000001\r\n"},
      {pic_record(), pic_value(0x7F400000u), " PIC  FORMAT: 7F400000\r\n"},
      // A PIC word with the top bit set is a negative integer: its bits show.
      {pic_record(), pic_value(0x8576E979u), " PIC  FORMAT: 8576E979\r\n"},
      {pic_record(), pic_value(0x7BCCCCCDu), " PIC  FORMAT: 7BCCCCCD\r\n"},
  };
  // These expected strings already contain CR LF. Among the inputs, 1e-45f rounds to the smallest
  // subnormal, whose only set bit is the lowest, so the row also checks that leading zeros are
  // kept.
  for (const auto& c : cases) EXPECT_EQ(one_value_record(c.layout, c.value), c.record);
}

// Two turns with standard output redirected: the prompt stays on its line,
// so the digits record follows it directly.
TEST(DialogueRecords, RedirectedTurnsForOnePointFiveAndMinusPointOne) {
  // One capture spans all nine writes, because the point is how the records join; separate
  // captures would not show what follows a prompt on its line.
  CapturedOutput output;
  const auto digits_a = digits_values(0, "1.100 0000 0000 0000 0000 0000 0000 0000");
  const auto digits_b = digits_values(-4, "1.100 1100 1100 1100 1100 1100 1100 1100");
  const OutputValue ieee_a = ieee_value(1.5f), pic_a = pic_value(0x7F400000u);
  const OutputValue ieee_b = ieee_value(-0.1f), pic_b = pic_value(0x7BCCCCCDu);
  // A failure leaves the lambda at once, so a write that fails also keeps the later records out of
  // the captured bytes.
  EXPECT_EQ(failure_of([&] {
              write_record(prompt_record(), nullptr, 0);
              write_record(digits_record(), digits_a.data(), digits_a.size());
              write_record(ieee_record(), &ieee_a, 1);
              write_record(pic_record(), &pic_a, 1);
              write_record(prompt_record(), nullptr, 0);
              write_record(digits_record(), digits_b.data(), digits_b.size());
              write_record(ieee_record(), &ieee_b, 1);
              write_record(pic_record(), &pic_b, 1);
              // This last prompt has no record after it, so the captured output must end in a
              // blank and not in CR LF.
              write_record(prompt_record(), nullptr, 0);
            }),
            std::nullopt);
  EXPECT_EQ(output.bytes(),
            " ENTER Y:  e =    0   f = 1.100 0000 0000 0000 0000 0000 0000 0000\r\n"
            " IEEE FORMAT: 3FC00000\r\n"
            " PIC  FORMAT: 7F400000\r\n"
            " ENTER Y:  e =   -4   f = 1.100 1100 1100 1100 1100 1100 1100 1100\r\n"
            " IEEE FORMAT: BDCCCCCD\r\n"
            " PIC  FORMAT: 7BCCCCCD\r\n"
            " ENTER Y: ");
}

TEST(DialogueRecords, ReversionPoints) {
  EXPECT_EQ(prompt_record().reversion_point(), 0u);
  // The 33 values fit the layout exactly: one exponent, four digits in the first group, then seven
  // passes of four digits, 1 + 4 + 28.
  EXPECT_EQ(digits_record().reversion_point(), 9u);  // the group of seven passes
  EXPECT_EQ(ieee_record().reversion_point(), 0u);
  EXPECT_EQ(pic_record().reversion_point(), 0u);
}

}  // namespace
}  // namespace fpshow
