// SPDX-License-Identifier: MIT
#include "console/write_record.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/dialogue_layouts.hpp"
#include "console/digit_word.hpp"
#include "console/layout_records.hpp"
#include "console/output_in_progress.hpp"
#include "console/output_value.hpp"
#include "failure/failure_code.hpp"
#include "numeric/word32.hpp"
#include "support/captured_output.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using namespace layout;
using testing::CapturedOutput;
using testing::failure_of;

struct Outcome {
  std::optional<FailureCode> failure;
  std::string bytes;
};

// The integers 1, 2, ..., count.
std::vector<OutputValue> counting(std::size_t count) {
  std::vector<OutputValue> values;
  for (std::size_t i = 1; i <= count; ++i)
    values.push_back(OutputValue::integer(static_cast<std::int32_t>(i)));
  return values;
}

// set_up: the stream as a record after the first finds it, set up and
// buffered (a record first on the stream takes write_record's full path).
Outcome write(const RecordLayout& layout, const std::vector<OutputValue>& values,
              bool set_up = false) {
  CapturedOutput output;
  if (set_up) {
    EXPECT_TRUE(standard_output().is_buffered());
  }
  Outcome outcome;
  outcome.failure = failure_of([&] { write_record(layout, values.data(), values.size()); });
  outcome.bytes = output.bytes();
  return outcome;
}

bool same_value_bytes(const OutputValue& a, const OutputValue& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// --- Values ------------------------------------------------------------

TEST(OutputValue, SetIntegerMakesAllBytesOfTheInteger) {
  for (const std::int32_t v : {0, 1, -1, 9, 255, 256, 0x12345678, INT32_MIN, INT32_MAX}) {
    for (const OutputValue before : {OutputValue::real(Word32(0xFFFFFFFFu)), OutputValue{}}) {
      OutputValue value = before;
      value.set_integer(v);
      const OutputValue expected = OutputValue::integer(v);
      EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << v;
      EXPECT_EQ(value.kind, OutputValue::Kind::kInteger4);
      EXPECT_EQ(value.as_integer(), v);
    }
  }
}

TEST(DigitWordValues, SpreadGivesTheValuesOfEachDigit) {
  std::mt19937 random(20261220);
  std::uint32_t words[64] = {0, ~0u, 0x80000000u, 1u, 0xAAAAAAAAu, 0x55555555u, 0x01234567u};
  for (std::size_t n = 7; n < 64; ++n) words[n] = static_cast<std::uint32_t>(random());
  for (const std::uint32_t word : words) {
    std::array<OutputValue, 34> values;
    for (OutputValue& value : values) value = OutputValue::real(Word32(0xDEADBEEFu));
    spread_digit_word(word, &values[1]);
    for (std::size_t i = 0; i < 32; ++i) {
      const auto digit = static_cast<std::int32_t>((word >> (31 - i)) & 1u);
      EXPECT_TRUE(same_value_bytes(values[i + 1], OutputValue::integer(digit)))
          << std::hex << word << std::dec << " digit " << i + 1;
    }
    // Nothing written outside the 32 values.
    EXPECT_TRUE(same_value_bytes(values[0], OutputValue::real(Word32(0xDEADBEEFu))));
    EXPECT_TRUE(same_value_bytes(values[33], OutputValue::real(Word32(0xDEADBEEFu))));
  }
}

// --- Layouts that the dialogue never uses -------------------------------

constexpr LayoutItem kTwoFieldsItems[] = {
    skip(1), literal("A="), integer_field(3, 1), literal(" B="), integer_field(3, 1), literal("!"),
};
constexpr RecordLayout kTwoFields{kTwoFieldsItems};

constexpr LayoutItem kStayBeforeFieldItems[] = {
    literal("P"), stay_on_line(), integer_field(2, 1), literal("Q"), integer_field(2, 1),
};
constexpr RecordLayout kStayBeforeField{kStayBeforeFieldItems};

constexpr LayoutItem kStayAfterFieldItems[] = {literal("P"), integer_field(2, 1), stay_on_line()};
constexpr RecordLayout kStayAfterField{kStayAfterFieldItems};

constexpr LayoutItem kBracketItems[] = {literal("<"), integer_field(1, 1), literal(">")};
constexpr LayoutItem kBracketGroupItems[] = {group(3, kBracketItems)};
constexpr RecordLayout kBracketGroup{kBracketGroupItems};

// No group: reversion goes back to the start.
constexpr LayoutItem kNoGroupItems[] = {literal("v"), integer_field(2, 1)};
constexpr RecordLayout kNoGroup{kNoGroupItems};

// Two outer groups: reversion goes to the last one, its count run afresh.
constexpr LayoutItem kFirstGroupItems[] = {literal("a"), integer_field(1, 1)};
constexpr LayoutItem kSecondGroupItems[] = {literal(" "), integer_field(1, 1)};
constexpr LayoutItem kTwoGroupsItems[] = {
    literal("H"), group(1, kFirstGroupItems), literal("|"), group(2, kSecondGroupItems),
    literal(";"),
};
constexpr RecordLayout kTwoGroups{kTwoGroupsItems};

// A nested group is no reversion point; items after the outer group are
// run again after reversion.
constexpr LayoutItem kInnerItems[] = {integer_field(1, 1)};
constexpr LayoutItem kOuterItems[] = {literal("["), group(2, kInnerItems), literal("]")};
constexpr LayoutItem kNestedItems[] = {literal("N"), group(1, kOuterItems), literal("."),
                                       integer_field(1, 1)};
constexpr RecordLayout kNested{kNestedItems};

TEST(WriteRecord, ValuesRunningOutEarly) {
  const struct {
    const RecordLayout& layout;
    std::size_t values;
    const char* bytes;
  } cases[] = {
      // Literals and skips before the next field are written, the rest not.
      {kTwoFields, 0, " A=\r\n"},
      {kTwoFields, 1, " A=  1 B=\r\n"},
      {kTwoFields, 2, " A=  1 B=  2!\r\n"},
      // The line terminator is left off only when the mark was reached.
      {kStayBeforeField, 1, "P 1Q"},
      {kStayAfterField, 0, "P\r\n"},
      {kStayAfterField, 1, "P 1"},
      // Inside a repeated group.
      {kBracketGroup, 2, "<1><2><\r\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = write(c.layout, counting(c.values));
    EXPECT_EQ(outcome.failure, std::nullopt);
    EXPECT_EQ(outcome.bytes, c.bytes) << c.values << " values";
  }
}

TEST(WriteRecord, ReversionPoint) {
  EXPECT_EQ(kNoGroup.reversion_point(), 0u);
  EXPECT_EQ(kTwoGroups.reversion_point(), 3u);
  EXPECT_EQ(kNested.reversion_point(), 1u);
  const struct {
    const RecordLayout& layout;
    std::size_t values;
    const char* bytes;
  } cases[] = {
      {kNoGroup, 3, "v 1\r\nv 2\r\nv 3\r\n"},
      {kTwoGroups, 7, "Ha1| 2 3;\r\n 4 5;\r\n 6 7;\r\n"},
      // Running out in the second pass after a reversion: its literal stands.
      {kTwoGroups, 6, "Ha1| 2 3;\r\n 4 5;\r\n 6 \r\n"},
      {kNested, 5, "N[12].3\r\n[45].\r\n"},
      {kNested, 6, "N[12].3\r\n[45].6\r\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = write(c.layout, counting(c.values));
    EXPECT_EQ(outcome.failure, std::nullopt);
    EXPECT_EQ(outcome.bytes, c.bytes) << c.values << " values";
  }
}

constexpr LayoutItem kSkipOnlyItems[] = {skip(3)};
constexpr LayoutItem kTrailingSkipItems[] = {skip(2), literal("a"), skip(5)};
constexpr LayoutItem kStaySkipItems[] = {stay_on_line(), skip(4)};
constexpr LayoutItem kFarSkipItems[] = {skip(60000), skip(60000)};

TEST(WriteRecord, SkipsWriteNothingAndDoNotExtendTheRecord) {
  const struct {
    RecordLayout layout;
    const char* bytes;
  } cases[] = {
      {RecordLayout{kSkipOnlyItems}, "\r\n"},  // record end 0: the terminator alone
      {RecordLayout{kTrailingSkipItems}, "  a\r\n"},
      {RecordLayout{kStaySkipItems}, ""},
      {RecordLayout{kFarSkipItems}, "\r\n"},  // beyond column 1024, but nothing is written there
  };
  for (const auto& c : cases) {
    const Outcome outcome = write(c.layout, {});
    EXPECT_EQ(outcome.failure, std::nullopt);
    EXPECT_EQ(outcome.bytes, c.bytes);
  }
}

constexpr LayoutItem kLiteralTo1024Items[] = {skip(1023), literal("X")};
constexpr LayoutItem kLiteralTo1025Items[] = {skip(1024), literal("X")};
constexpr LayoutItem kLiteralAcross1024Items[] = {literal("A"), skip(1020), literal("BCDE")};
constexpr LayoutItem kIntegerTo1024Items[] = {skip(1020), integer_field(4, 1)};
constexpr LayoutItem kIntegerTo1025Items[] = {skip(1021), integer_field(4, 1)};
constexpr LayoutItem kHexTo1024Items[] = {skip(1016), hex_field(8)};
constexpr LayoutItem kHexTo1025Items[] = {skip(1017), hex_field(8)};
constexpr LayoutItem kFarLiteralItems[] = {skip(60000), skip(60000), literal("X")};

TEST(WriteRecord, ItemEndingAtColumn1024IsWritten) {
  const struct {
    RecordLayout layout;
    std::size_t values;
    const char* tail;  // columns 1017 to 1024
  } cases[] = {
      {RecordLayout{kLiteralTo1024Items}, 0, "       X"},
      {RecordLayout{kIntegerTo1024Items}, 1, "       1"},
      {RecordLayout{kHexTo1024Items}, 1, "00000001"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = write(c.layout, counting(c.values));
    EXPECT_EQ(outcome.failure, std::nullopt);
    EXPECT_EQ(outcome.bytes, std::string(1016, ' ') + c.tail + "\r\n");
  }
}

TEST(WriteRecord, ItemReachingColumn1025IsRecordTooLong) {
  const RecordLayout layouts[] = {
      RecordLayout{kLiteralTo1025Items}, RecordLayout{kLiteralAcross1024Items},
      RecordLayout{kIntegerTo1025Items}, RecordLayout{kHexTo1025Items},
      RecordLayout{kFarLiteralItems},
  };
  for (const RecordLayout& layout : layouts) {
    const Outcome outcome = write(layout, counting(1));
    EXPECT_EQ(outcome.failure, failures::kRecordTooLong);
    // Nothing of the record comes out: the report is all there is.
    EXPECT_TRUE(starts_with(outcome.bytes, "*ERR* IO-27 ")) << outcome.bytes.substr(0, 40);
  }
}

constexpr LayoutItem kFieldThenLiteralGroupItems[] = {literal("x")};
constexpr LayoutItem kFieldThenLiteralItems[] = {integer_field(1, 1),
                                                 group(1, kFieldThenLiteralGroupItems)};
constexpr RecordLayout kFieldThenLiteral{kFieldThenLiteralItems};

TEST(WriteRecord, ValuesLeftWithoutFieldIsFailure) {
  // A layout without fields given a value.
  const Outcome prompt = write(prompt_record(), counting(1));
  EXPECT_EQ(prompt.failure, failures::kLayoutWithoutField);
  EXPECT_TRUE(starts_with(prompt.bytes, "*ERR* FM-19 ")) << prompt.bytes;

  // The first pass took a value; the reverted part has no field.
  const Outcome reverted = write(kFieldThenLiteral, counting(2));
  EXPECT_EQ(reverted.failure, failures::kLayoutWithoutField);
  EXPECT_TRUE(starts_with(reverted.bytes, "1x\r\n*ERR* FM-19 ")) << reverted.bytes;
}

constexpr LayoutItem kIntegerItems[] = {literal("n="), integer_field(4, 1)};
constexpr RecordLayout kInteger{kIntegerItems};

TEST(WriteRecord, RealInIntegerFieldIsFailure) {
  const Outcome outcome = write(kInteger, {OutputValue::real(Word32(0x3FC00000u))});
  EXPECT_EQ(outcome.failure, failures::kRealInIntegerField);
  EXPECT_TRUE(starts_with(outcome.bytes, "*ERR* IO-10 ")) << outcome.bytes;
}

// A run of repeated fields fails at its first failing field: a real where
// it comes before the column limit, the record length where it does not.
constexpr LayoutItem kFieldRunItems[] = {literal("r"), integer_field(2, 1, 3)};
constexpr LayoutItem kFieldRunTo1026Items[] = {skip(1020), integer_field(2, 1, 3)};
// Layouts that a test passes along with a std::vector are named constants,
// not RecordLayout{items} at the call: clang 14 crashes generating code for
// a consteval constructor called inside an initializer or call that also
// makes a non-literal object at run time.
constexpr RecordLayout kFieldRun{kFieldRunItems};
constexpr RecordLayout kFieldRunTo1026{kFieldRunTo1026Items};

TEST(WriteRecord, FieldRunFailsAtItsFirstFailingField) {
  const OutputValue one = OutputValue::integer(1);
  const OutputValue real = OutputValue::real(Word32(0x3FC00000u));
  const struct {
    RecordLayout layout;
    std::vector<OutputValue> values;
    FailureCode failure;
  } cases[] = {
      {kFieldRun, {one, one, real}, failures::kRealInIntegerField},
      {kFieldRun, {real, one, one}, failures::kRealInIntegerField},
      {kFieldRunTo1026, {one, real, one}, failures::kRealInIntegerField},
      {kFieldRunTo1026, {one, one, real}, failures::kRecordTooLong},
      {kFieldRunTo1026, {one, one, one}, failures::kRecordTooLong},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(write(c.layout, c.values).failure, c.failure);
  }
  // Two of the three fields fit: the run stops where the values do.
  const Outcome partial = write(kFieldRunTo1026, counting(2));
  EXPECT_EQ(partial.failure, std::nullopt);
  EXPECT_EQ(partial.bytes, std::string(1020, ' ') + " 1 2\r\n");
}

// Each record starts all blank whatever the record before it wrote, also
// when that one was abandoned half composed.
constexpr LayoutItem kWideItems[] = {literal("0123456789012345678901234567890123456789")};
constexpr LayoutItem kWideThenTooLongItems[] = {literal("abcdefghijklmnopqrstuvwxyz"), skip(1000),
                                                literal("X")};
constexpr LayoutItem kWideFieldsThenRealItems[] = {integer_field(9, 9, 4)};
constexpr LayoutItem kSkipThenMarkItems[] = {skip(30), literal("|"), integer_field(1, 0)};
constexpr RecordLayout kWide{kWideItems};
constexpr RecordLayout kWideThenTooLong{kWideThenTooLongItems};
constexpr RecordLayout kWideFieldsThenReal{kWideFieldsThenRealItems};
constexpr RecordLayout kLiteralTo1025{kLiteralTo1025Items};

TEST(WriteRecord, RecordStartsBlankAfterAnyEarlierRecord) {
  const RecordLayout skip_then_mark{kSkipThenMarkItems};
  const std::string expected = std::string(30, ' ') + "| \r\n";

  EXPECT_EQ(write(kWide, {}).failure, std::nullopt);
  EXPECT_EQ(write(skip_then_mark, {OutputValue::integer(0)}).bytes, expected);

  EXPECT_EQ(write(kWideThenTooLong, {}).failure, failures::kRecordTooLong);
  EXPECT_EQ(write(skip_then_mark, {OutputValue::integer(0)}).bytes, expected);

  const std::vector<OutputValue> then_real = {OutputValue::integer(7), OutputValue::integer(8),
                                              OutputValue::real(Word32(0x3FC00000u))};
  EXPECT_EQ(write(kWideFieldsThenReal, then_real).failure, failures::kRealInIntegerField);
  EXPECT_EQ(write(skip_then_mark, {OutputValue::integer(0)}).bytes, expected);
}

TEST(WriteRecord, EnteredWhileOutputInProgressIsFailure) {
  {
    CapturedOutput output;
    std::optional<FailureCode> failure;
    {
      const OutputInProgress other;
      failure = failure_of([] { write_record(prompt_record(), nullptr, 0); });
      // The failed entry leaves the other output's mark in place.
      EXPECT_TRUE(OutputInProgress::active());
    }
    EXPECT_EQ(failure, failures::kOutputInProgress);
    EXPECT_TRUE(starts_with(output.bytes(), "*ERR* IO-02 ")) << output.bytes();
  }
  // An abandoned write_record gives the mark up: the next one works.
  EXPECT_EQ(write(kLiteralTo1025, {}).failure, failures::kRecordTooLong);
  EXPECT_FALSE(OutputInProgress::active());
  EXPECT_EQ(write(prompt_record(), {}).bytes, " ENTER Y: ");
}

// --- Plans against the general path --------------------------------------

Outcome write_unplanned(const RecordLayout& layout, const std::vector<OutputValue>& values) {
  CapturedOutput output;
  Outcome outcome;
  outcome.failure =
      failure_of([&] { detail::write_record_unplanned(layout, values.data(), values.size()); });
  outcome.bytes = output.bytes();
  return outcome;
}

constexpr LayoutItem kMixedItems[] = {
    literal("d"),  integer_field(1, 1, 3), skip(2),      integer_field(1, 0, 2),
    literal("|"),  integer_field(5, 3),    hex_field(3), skip(1),
    hex_field(10), integer_field(2, 1),    literal("."),
};
constexpr LayoutItem kDigitRowItems[] = {integer_field(1, 1, 2), skip(1)};
constexpr LayoutItem kDigitRowsItems[] = {literal("B:"), group(3, kDigitRowItems), literal("<"),
                                          stay_on_line()};
// 32 binary digits in adjacent columns after another field: their plan
// takes them at once where the target allows, as in the dialogue's record.
constexpr LayoutItem kBinaryWordItems[] = {integer_field(2, 1), literal(":"),
                                           integer_field(1, 1, 32)};
// The same after an exponent's field, all quads adjacent: in line.
constexpr LayoutItem kExponentWordItems[] = {integer_field(4, 1), literal(":"),
                                             integer_field(1, 1, 32)};

// Hexadecimal fields of other widths than 8 beside integer fields that are
// edited from tables: a plan whose common path meets the hex fields' editor.
constexpr LayoutItem kHexWidthsItems[] = {hex_field(3),  literal("/"),
                                          hex_field(10), integer_field(4, 1),
                                          skip(1),       integer_field(1, 0, 2)};
// Quads of digits that are not the 32 of the dialogue, beside the fields
// the in-line path edits: their plan composes them in line on every target.
constexpr LayoutItem kQuadRowItems[] = {integer_field(4, 1), literal(" "), integer_field(1, 1, 12),
                                        skip(1), hex_field(8, 2)};
// 32 binary digits after an exponent's field, their columns spread out
// with blanks between the quads: taken from the word, placed by quads.
constexpr LayoutItem kSpreadDigitItems[] = {integer_field(1, 1, 4), skip(3)};
constexpr LayoutItem kSpreadWordItems[] = {integer_field(4, 1), literal("w"),
                                           group(8, kSpreadDigitItems), literal("<")};
// 32 binary digits in two halves around a literal, over 48 and over 49
// columns.
constexpr LayoutItem kHalvesIn48Items[] = {integer_field(4, 1), integer_field(1, 1, 16),
                                           literal("<-16 columns -->"), integer_field(1, 1, 16)};
constexpr LayoutItem kHalvesIn49Items[] = {integer_field(4, 1), integer_field(1, 1, 16),
                                           literal("<-17 columns. -->"), integer_field(1, 1, 16)};
// Fields the in-line path edits, more than one beside the binary digits
// and without them: edited in their loops, not by the writers of a
// record's only field.
constexpr LayoutItem kWordAmongFieldsItems[] = {
    hex_field(8), literal(" "),        integer_field(1, 1, 32),
    literal(" "), integer_field(4, 1), hex_field(8)};
constexpr LayoutItem kFieldsInLineItems[] = {hex_field(8), integer_field(4, 1), literal(";"),
                                             hex_field(8)};
// Wider than a plan holds: always the general path.
constexpr LayoutItem kWideRecordItems[] = {skip(200), integer_field(1, 1), literal("W")};

// The layouts of the plan tests.
constexpr RecordLayout kMixed{kMixedItems};
constexpr RecordLayout kDigitRows{kDigitRowsItems};
constexpr RecordLayout kBinaryWord{kBinaryWordItems};
constexpr RecordLayout kExponentWord{kExponentWordItems};
constexpr RecordLayout kHexWidths{kHexWidthsItems};
constexpr RecordLayout kQuadRow{kQuadRowItems};
constexpr RecordLayout kSpreadWord{kSpreadWordItems};
constexpr RecordLayout kHalvesIn48{kHalvesIn48Items};
constexpr RecordLayout kHalvesIn49{kHalvesIn49Items};
constexpr RecordLayout kWordAmongFields{kWordAmongFieldsItems};
constexpr RecordLayout kFieldsInLine{kFieldsInLineItems};
constexpr RecordLayout kWideRecord{kWideRecordItems};

// Values of every kind of case the field editors tell apart: digits, zero
// for a field that may blank it, values too wide, negatives, the extremes,
// and reals among integers, some with the bits of a small integer.
std::vector<OutputValue> mixed_values(std::size_t count, std::uint32_t seed) {
  const std::int32_t integers[] = {0, 1, 9, 10, -1, 7, 123456, INT32_MIN, INT32_MAX, 5, 0, 42};
  std::vector<OutputValue> values;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t pick = (seed >> 16) % (std::size(integers) + 2);
    if (pick == std::size(integers)) {
      values.push_back(OutputValue::real(Word32(seed)));
    } else if (pick == std::size(integers) + 1) {
      values.push_back(OutputValue::real(Word32(seed >> 28)));
    } else {
      values.push_back(OutputValue::integer(integers[pick]));
    }
  }
  return values;
}

TEST(WriteRecord, PlansComposeWhatTheGeneralPathComposes) {
  const RecordLayout* all[] = {
      &prompt_record(),  &digits_record(),  &ieee_record(), &pic_record(), &kTwoFields,
      &kStayBeforeField, &kStayAfterField,  &kBracketGroup, &kTwoGroups,   &kNested,
      &kNoGroup,         &kMixed,           &kDigitRows,    &kWideRecord,  &kBinaryWord,
      &kHexWidths,       &kQuadRow,         &kExponentWord, &kSpreadWord,  &kHalvesIn48,
      &kHalvesIn49,      &kWordAmongFields, &kFieldsInLine};

  {
    for (const RecordLayout* layout : all) {
      // A plan for each, whatever the tests before made plans for.
      detail::forget_plans();
      (void)write(*layout, {});
      EXPECT_EQ(detail::has_plan(*layout), layout != &kWideRecord);
      for (std::size_t count = 0; count <= 40; ++count) {
        for (std::uint32_t seed = 1; seed <= 14; ++seed) {
          // Seed 1 gives digits only; seed 7 binary digits only, the common
          // case; seeds 8 to 14 binary digits with every ninth value one that
          // is not 0 or 1 (at every place of a group of four, as nine and
          // four are coprime); the others every case.
          std::vector<OutputValue> values = mixed_values(count, seed);
          if (seed == 1) {
            for (std::size_t i = 0; i < count; ++i)
              values[i] = OutputValue::integer(static_cast<std::int32_t>(i % 10));
          }
          if (seed >= 7) {
            const OutputValue odd[] = {
                OutputValue::integer(2),         OutputValue::integer(9),
                OutputValue::integer(10),        OutputValue::integer(-1),
                OutputValue::integer(INT32_MIN), OutputValue::integer(1 << 8),
                OutputValue::real(Word32(1))};
            for (std::size_t i = 0; i < count; ++i) {
              values[i] = OutputValue::integer(static_cast<std::int32_t>((i * 5 + seed) % 3 % 2));
              if (seed >= 8 && i % 9 == seed % 9) values[i] = odd[seed - 8];
            }
          }
          // Twice, so that a plan's second use is checked as well as its
          // first, on a stream set up (the plan's text as the last values
          // left it) and on one not set up yet.
          for (int pass = 0; pass < 2; ++pass) {
            const Outcome planned = write(*layout, values, pass == 0);
            const Outcome general = write_unplanned(*layout, values);
            ASSERT_EQ(planned.failure, general.failure) << count << " values, seed " << seed;
            ASSERT_EQ(planned.bytes, general.bytes) << count << " values, seed " << seed;
          }
        }
      }
    }
  }
}

// The plans of the dialogue and of other layouts with fields the in-line
// path edits compose in place, so that the comparisons above hold that
// path to the general one; plans with other fields do not.
TEST(WriteRecord, PlansWithFieldsTheInLinePathEditsWriteInLine) {
  const struct {
    const RecordLayout* layout;
    bool in_line;
  } cases[] = {{&prompt_record(), true},  {&digits_record(), true}, {&ieee_record(), true},
               {&pic_record(), true},     {&kQuadRow, true},        {&kExponentWord, true},
               {&kBinaryWord, false},     {&kHexWidths, false},     {&kMixed, false},
               {&kWordAmongFields, true}, {&kFieldsInLine, true}};
  for (const auto& c : cases) {
    detail::forget_plans();
    (void)write(*c.layout, {});
    EXPECT_TRUE(detail::has_plan(*c.layout));
    EXPECT_EQ(detail::plan_writes_in_line(*c.layout), c.in_line);
    // The rule stated with the layouts is the one the plans follow.
    EXPECT_TRUE(pass_shape(*c.layout).planned);
    EXPECT_EQ(pass_shape(*c.layout).in_line, c.in_line);
  }
  detail::forget_plans();
  (void)write(kWideRecord, {});
  EXPECT_FALSE(detail::has_plan(kWideRecord));
  EXPECT_FALSE(pass_shape(kWideRecord).planned);
}

// Every record the program writes is composed in place from its plan: a
// new record that falls off that path fails here (and where it is
// declared, at compile time).
TEST(WriteRecord, EveryRecordOfTheProgramIsWrittenInLine) {
  for (const auto records : {dialogue_records(), layout_records()}) {
    for (const RecordLayout* layout : records) {
      detail::forget_plans();
      (void)write(*layout, {});
      EXPECT_TRUE(detail::plan_writes_in_line(*layout));
    }
  }
}

// The layouts' words of 4 and 6 digits, and the double's two halves, are
// edited in line as the general path edits them: the last digits of the
// value, leading zeros kept.
TEST(WriteRecord, LayoutWordsInLineAsInFull) {
  const std::vector<OutputValue> half = {OutputValue::integer(0x7FFF2E66)};
  const std::vector<OutputValue> word24 = {OutputValue::integer(0x0000BF80)};
  const std::vector<OutputValue> dbl = {OutputValue::integer(0x3FB99999),
                                        OutputValue::integer(0x0999999A)};
  detail::forget_plans();
  EXPECT_EQ(write(layout_record(WordLayout::kHalf), half).bytes, " HALF FORMAT: 2E66\r\n");
  EXPECT_EQ(write(layout_record(WordLayout::kHalf), half).bytes, " HALF FORMAT: 2E66\r\n");
  EXPECT_EQ(write(layout_record(WordLayout::kIeee24), word24).bytes, " I24  FORMAT: 00BF80\r\n");
  EXPECT_EQ(write(layout_record(WordLayout::kIeee24), word24).bytes, " I24  FORMAT: 00BF80\r\n");
  EXPECT_EQ(write(layout_record(WordLayout::kDouble), dbl).bytes,
            " DBL  FORMAT: 3FB999990999999A\r\n");
  EXPECT_EQ(write(layout_record(WordLayout::kDouble), dbl).bytes,
            " DBL  FORMAT: 3FB999990999999A\r\n");
}

// The binary digits taken at once fall back to field by field for a value
// other than an integer 0 or 1 at any of the 32 places, and the record
// after that, all digits again, is whole. Place 0, the exponent, takes the
// same values: some its table holds, some it does not, and reals.
TEST(WriteRecord, BinaryDigitsWithAnotherValueAtAnyPlace) {
  const OutputValue others[] = {
      OutputValue::integer(2),         OutputValue::integer(3),
      OutputValue::integer(-1),        OutputValue::integer(1 << 8),
      OutputValue::integer(INT32_MIN), OutputValue::integer(INT32_MIN + 1),
      OutputValue::integer(1 << 16),   OutputValue::integer(-2),
      OutputValue::real(Word32(0)),    OutputValue::real(Word32(1))};
  {
    for (const RecordLayout* layout : {&digits_record(), &kBinaryWord, &kExponentWord, &kSpreadWord,
                                       &kHalvesIn48, &kHalvesIn49}) {
      detail::forget_plans();
      std::uint32_t seed = 5;
      for (std::size_t place = 0; place <= 32; ++place) {
        for (const OutputValue& other : others) {
          std::vector<OutputValue> values{OutputValue::integer(-7)};
          for (std::size_t i = 1; i <= 32; ++i) {
            seed = seed * 1103515245u + 12345u;
            values.push_back(OutputValue::integer(static_cast<std::int32_t>(seed >> 16 & 1u)));
          }
          std::vector<OutputValue> with_other = values;
          with_other[place] = other;
          for (const std::vector<OutputValue>* run : {&with_other, &values}) {
            for (const bool set_up : {false, true}) {
              const Outcome planned = write(*layout, *run, set_up);
              const Outcome general = write_unplanned(*layout, *run);
              ASSERT_EQ(planned.failure, general.failure) << "place " << place;
              ASSERT_EQ(planned.bytes, general.bytes) << "place " << place;
            }
          }
        }
      }
      EXPECT_TRUE(detail::has_plan(*layout));
    }
  }
}

// Binary digits handed over in one word write what the same digits as
// values write on the general path: for the layouts whose plans compose
// them from the word and for those that need them as values (any other
// place of the word, other counts), on a stream set up and on one not set
// up yet. The other values include an exponent the
// in-line path cannot edit and reals, whose failure the word path must
// report as the general one does.
TEST(WriteRecord, DigitsInOneWordWriteWhatTheirValuesWrite) {
  const OutputValue others[] = {OutputValue::integer(-7),     OutputValue::integer(0),
                                OutputValue::integer(1023),   OutputValue::integer(-1074),
                                OutputValue::integer(10000),  OutputValue::integer(INT32_MIN),
                                OutputValue::real(Word32(1u))};
  const std::uint32_t words[] = {0u, ~0u, 0x80000000u, 1u, 0xAAAAAAAAu, 0x0F0F00FFu, 0x12345678u};
  {
    for (const RecordLayout* layout :
         {&digits_record(), &kExponentWord, &kBinaryWord, &kWordAmongFields, &kSpreadWord,
          &kHalvesIn48, &kHalvesIn49, &kMixed, &ieee_record()}) {
      detail::forget_plans();
      std::uint32_t seed = 11;
      for (const std::size_t count : {std::size_t{33}, std::size_t{34}, std::size_t{40}}) {
        for (std::size_t first = 0; first + 32 <= count; ++first) {
          for (std::size_t w = 0; w < std::size(words) + 4; ++w) {
            seed = seed * 1103515245u + 12345u;
            const std::uint32_t word = w < std::size(words) ? words[w] : seed ^ seed << 13;
            // The values around the digits: one of the others each.
            std::vector<OutputValue> values;
            for (std::size_t i = 0; i < count; ++i)
              values.push_back(others[(seed >> 8 ^ i) % std::size(others)]);
            std::vector<OutputValue> spread = values;
            for (std::size_t i = 0; i < 32; ++i)
              spread[first + i] =
                  OutputValue::integer(static_cast<std::int32_t>(word >> (31 - i) & 1u));
            for (const bool set_up : {false, true}) {
              Outcome worded;
              {
                std::vector<OutputValue> room = values;
                CapturedOutput output;
                if (set_up) {
                  EXPECT_TRUE(standard_output().is_buffered());
                }
                worded.failure = failure_of([&] {
                  write_record(*layout, room.data(), room.size(), DigitWord{first, word});
                });
                worded.bytes = output.bytes();
              }
              const Outcome general = write_unplanned(*layout, spread);
              ASSERT_EQ(worded.failure, general.failure)
                  << count << " values, digits from " << first;
              ASSERT_EQ(worded.bytes, general.bytes)
                  << count << " values, digits from " << first << ", word " << std::hex << word;
            }
          }
        }
      }
    }
  }
}

// Records of many layouts, more than there are plans, in an order that now
// keeps to a round and now leaves it: each call finds its own layout's plan
// (or the general path), whichever plan it expected.
TEST(WriteRecord, PlansAreFoundWhateverTheOrderOfTheLayouts) {
  // Each layout with the count of values of one pass, which its plan takes.
  const std::pair<const RecordLayout*, std::size_t> layouts[] = {
      {&prompt_record(), 0}, {&digits_record(), 33}, {&ieee_record(), 1},   {&pic_record(), 1},
      {&kTwoFields, 2},      {&kStayBeforeField, 2}, {&kStayAfterField, 1}, {&kBracketGroup, 3},
      {&kTwoGroups, 3},      {&kNested, 3},          {&kNoGroup, 1},        {&kMixed, 9},
      {&kDigitRows, 6},      {&kWideRecord, 1}};
  detail::forget_plans();
  std::uint32_t seed = 99;
  std::size_t at = 0;
  for (int call = 0; call < 600; ++call) {
    seed = seed * 1103515245u + 12345u;
    const std::uint32_t pick = seed >> 16;
    // Mostly the next layout of a round of four, sometimes any of them.
    at = pick % 4 != 0 ? (at + 1) % 4 : pick / 4 % std::size(layouts);
    const auto& [layout, pass_count] = layouts[at];
    const std::size_t count = pick / 64 % 3 != 0 ? pass_count : pick / 256 % 40;
    std::vector<OutputValue> values = mixed_values(count, seed);
    if (pick / 1024 % 2 != 0) {
      for (std::size_t i = 0; i < count; ++i)
        values[i] = OutputValue::integer(static_cast<std::int32_t>((i + pick) % 7 % 2));
    }
    const Outcome planned = write(*layout, values, pick / 2048 % 2 != 0);
    const Outcome general = write_unplanned(*layout, values);
    ASSERT_EQ(planned.failure, general.failure) << "call " << call << ", layout " << at;
    ASSERT_EQ(planned.bytes, general.bytes) << "call " << call << ", layout " << at;
  }
}

}  // namespace
}  // namespace fpshow
