// SPDX-License-Identifier: MIT
#include "console/read_value.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/console_input.hpp"
#include "failure/failure_code.hpp"
#include "failure/failure_outcome.hpp"
#include "input_feed.hpp"
#include "numeric/convert_decimal.hpp"
#include "numeric/decimal_field.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::failure_of;

// What the target holds before a read: a value no case produces, so that
// "unchanged" can be told from a stored number.
constexpr double kBefore = -99.25;
constexpr std::optional<FailureCode> kNoFailure;

struct Case {
  std::string_view input;
  std::optional<FailureCode> failure;
  double target;  // after the read
};

class ReadValueTest : public testing::InputTest {
 protected:
  // One read_value on a fresh stream; checks the failure and the target.
  void expect_read(const Case& c) {
    feed(c.input);
    expect_next_read(c);
  }
  void expect_next_read(const Case& c) {
    double target = kBefore;
    const auto failure = failure_of([&] { read_value(target); });
    const std::string shown = ::testing::PrintToString(std::string(c.input));
    EXPECT_EQ(failure, c.failure) << shown << " failed with 0x" << std::hex
                                  << (failure ? failure->value : 0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(target), std::bit_cast<std::uint64_t>(c.target))
        << shown << " gave " << target;
  }
};

// The typed lines of the dialogue, one per row, as a user types them.
TEST_F(ReadValueTest, TypedLines) {
  const Case cases[] = {
      // Numbers, with blanks before them and a separator after them.
      {"1.5\n", kNoFailure, 1.5},
      {"  -2.5E3\n", kNoFailure, -2500.0},
      {"\t+7\t\n", kNoFailure, 7.0},
      {"1,2\n", kNoFailure, 1.0},
      {"1 2\n", kNoFailure, 1.0},
      {"1.5/2\n", kNoFailure, 1.5},
      {"1.5)\n", kNoFailure, 1.5},
      {"1.5D0\n", kNoFailure, 1.5},
      {".5\n", kNoFailure, 0.5},
      {"-2500", kNoFailure, -2500.0},
      // Null values and the slash leave the target alone; the rest is dropped.
      {",\n", kNoFailure, kBefore},
      {", 1.5\n", kNoFailure, kBefore},
      {"/\n", kNoFailure, kBefore},
      {"  / 1.5\n", kNoFailure, kBefore},
      // Repeat counts: r*value, r* alone, r* then a blank, r* then a separator.
      {"3*7\n", kNoFailure, 7.0},
      {"+2*1.5\n", kNoFailure, 1.5},
      {"1*-2.5E3\n", kNoFailure, -2500.0},
      {"3*\n", kNoFailure, kBefore},
      {"3* 7\n", kNoFailure, kBefore},
      {"3*\t7\n", kNoFailure, kBefore},
      {"3*,7\n", kNoFailure, kBefore},
      {"3*/\n", kNoFailure, kBefore},
      {"2147483647*7\n", kNoFailure, 7.0},
      // Repeat counts below 1 or beyond 32 bits, and a lone asterisk.
      {"0*5\n", failures::kMalformedValue, kBefore},
      {"-2*5\n", failures::kMalformedValue, kBefore},
      {"*5\n", failures::kMalformedValue, kBefore},
      {"+*5\n", failures::kMalformedValue, kBefore},
      {"2147483648*5\n", failures::kMalformedValue, kBefore},
      {"99999999999999999999*5\n", failures::kMalformedValue, kBefore},
      {"3**5\n", failures::kMalformedValue, kBefore},
      // A long number is a number, not a repeat count.
      {"99999999999\n", kNoFailure, 99999999999.0},
      {"2147483648 * 5\n", kNoFailure, 2147483648.0},
      // Fields the conversion refuses.
      {"1.5abc\n", failures::kMalformedValue, kBefore},
      {"-\n", failures::kMalformedValue, kBefore},
      {"1.5.\n", failures::kMalformedValue, kBefore},
      {"1E400\n", failures::kOutOfRange, kBefore},
      {"-1E400,2\n", failures::kOutOfRange, kBefore},
      {"1.7976931348623156E308\n", failures::kOutOfRange, kBefore},
      // Characters that start no value: letters, punctuation, control
      // characters, a stray CR, bytes from 0x7F on.
      {"abc\n", failures::kMalformedValue, kBefore},
      {"E5\n", failures::kMalformedValue, kBefore},
      {"*\n", failures::kMalformedValue, kBefore},
      {")\n", failures::kMalformedValue, kBefore},
      {"\"1\"\n", failures::kMalformedValue, kBefore},
      {"\r1.5\n", failures::kMalformedValue, kBefore},
      {"\x7F\n", failures::kMalformedValue, kBefore},
      {"\xFF"
       "1\n",
       failures::kMalformedValue, kBefore},
      {std::string_view("\0"
                        "1\n",
                        3),
       failures::kMalformedValue, kBefore},
      {"3*x\n", failures::kMalformedValue, kBefore},
      // A NUL or CR inside the field is part of it.
      {std::string_view("1.5\0\n", 5), failures::kMalformedValue, kBefore},
      {"1.5\r5\n", failures::kMalformedValue, kBefore},
      // Logical and character constants: the wrong kind for a real.
      {"T\n", failures::kWrongValueKind, kBefore},
      {"f\n", failures::kWrongValueKind, kBefore},
      {".TRUE.\n", failures::kWrongValueKind, kBefore},
      {".f\n", failures::kWrongValueKind, kBefore},
      {"2*T\n", failures::kWrongValueKind, kBefore},
      {"'1.5'\n", failures::kWrongValueKind, kBefore},
      {"'open\n", failures::kWrongValueKind, kBefore},
      // A point followed by anything but T or F is a number for the conversion.
      {".E5\n", failures::kMalformedValue, kBefore},
      {".\n", failures::kMalformedValue, kBefore},
  };
  for (const Case& c : cases) expect_read(c);
}

TEST_F(ReadValueTest, ComplexConstants) {
  const Case cases[] = {
      // Well formed, on one record or continued before the comma or before
      // the second part; empty parts count as zero.
      {"(1,2)\n", failures::kWrongValueKind, kBefore},
      {"( 1.5 , -2 ) 7\n", failures::kWrongValueKind, kBefore},
      {"(,)\n", failures::kWrongValueKind, kBefore},
      {"(1\n,2)\n", failures::kWrongValueKind, kBefore},
      {"(1,\n  2)\n", failures::kWrongValueKind, kBefore},
      {"(1 \n\n \n , \n\t\n 2 )\n", failures::kWrongValueKind, kBefore},
      // Parts are converted without the final range test.
      {"(1.7976931348623156E308,0)\n", failures::kWrongValueKind, kBefore},
      // Missing comma or parenthesis, malformed parts: the first problem decides.
      {"(1;2)\n", failures::kMalformedValue, kBefore},
      {"(1 2)\n", failures::kMalformedValue, kBefore},
      {"(1,2\n)\n", failures::kMalformedValue, kBefore},
      {"(1,2/\n", failures::kMalformedValue, kBefore},
      {"(1,2,3)\n", failures::kMalformedValue, kBefore},
      {"(1.5abc,2)\n", failures::kMalformedValue, kBefore},
      {"(1,x)\n", failures::kMalformedValue, kBefore},
      {"(1e400,x)\n", failures::kOutOfRange, kBefore},
      {"(1,1e400)\n", failures::kOutOfRange, kBefore},
      {"(x,1e400)\n", failures::kMalformedValue, kBefore},
      // The input ends inside the constant.
      {"(1\n", failures::kStreamCondition, kBefore},
      {"(1,\n\n", failures::kStreamCondition, kBefore},
  };
  for (const Case& c : cases) expect_read(c);
}

// Empty records and records of blanks are passed over within one read;
// every read starts a new record, so what follows a value is never seen.
TEST_F(ReadValueTest, RecordsAcrossReads) {
  feed("\n  \n\t\n1.5 2.5\n-2500,3\n\n/\n3*\n,\n7");
  expect_next_read({"after blank lines", kNoFailure, 1.5});
  expect_next_read({"second line", kNoFailure, -2500.0});
  expect_next_read({"slash after an empty line", kNoFailure, kBefore});
  expect_next_read({"3*", kNoFailure, kBefore});
  expect_next_read({",", kNoFailure, kBefore});
  expect_next_read({"last line without LF", kNoFailure, 7.0});
  expect_next_read({"end", failures::kStreamCondition, kBefore});
  EXPECT_NE(reports().find("end of file"), std::string::npos) << reports();
}

// The record of every read is its own line; a read that fails on its way
// to a record leaves the record of the line before it.
TEST_F(ReadValueTest, RecordOfEachRead) {
  for (const std::string_view last : {"  1.5", "3*7", "1.5 x", "1e999", "-2"}) {
    // The first line sets the stream up; the others lie in its buffer.
    feed("0.5\n1.5\n" + std::string(last) + "\n");
    double target = kBefore;
    EXPECT_EQ(failure_of([&] { read_value(target); }), kNoFailure);
    EXPECT_EQ(failure_of([&] { read_value(target); }), kNoFailure);
    const auto third = failure_of([&] { read_value(target); });
    EXPECT_EQ(third, last == "1e999" ? std::optional(failures::kOutOfRange) : kNoFailure);
    const InputRecord& record = last_input_record();
    EXPECT_EQ(std::string_view(record.data, record.length), last);
    EXPECT_EQ(failure_of([&] { read_value(target); }), failures::kStreamCondition);
    EXPECT_EQ(std::string_view(record.data, record.length), last);
    EXPECT_EQ(last_value_field(), "");
  }
}

TEST_F(ReadValueTest, EndOfInput) {
  const Case cases[] = {
      {"", failures::kStreamCondition, kBefore},
      {"\n \n", failures::kStreamCondition, kBefore},
      {"\x1A"
       "1.5\n",
       failures::kStreamCondition, kBefore},
      // Redirected input: the characters before a Ctrl-Z are a record.
      {"1.5\x1A\n", kNoFailure, 1.5},
  };
  for (const Case& c : cases) expect_read(c);

  feed("1.5\x1A\n2\n");
  expect_next_read({"1.5 before Ctrl-Z", kNoFailure, 1.5});
  expect_next_read({"Ctrl-Z met again", failures::kStreamCondition, kBefore});
}

// The input ending inside an open complex constant is no clean end of the
// dialogue: the report is the same, the exit status is not.
TEST_F(ReadValueTest, EndOfInputInsideAValueIsNoCleanEnd) {
  const struct {
    std::string_view input;
    int status;
  } cases[] = {
      {"", kExitEndOfInput},   {"\n \n", kExitEndOfInput}, {"(1,\n", kExitFailure},
      {"(\n\n", kExitFailure}, {"(1\n", kExitFailure},     {"( 1 ,", kExitFailure},
  };
  for (const auto& c : cases) {
    forget_reported_failures();
    expect_read({c.input, failures::kStreamCondition, kBefore});
    EXPECT_EQ(exit_status_after_reports(), c.status)
        << ::testing::PrintToString(std::string(c.input));
  }
  forget_reported_failures();
}

// A value in the first 1024 characters of a long line counts; what stands
// beyond them is never seen.
TEST_F(ReadValueTest, LongLines) {
  const std::string blanks(1020, ' ');
  feed(blanks + "1.5 abc" + std::string(73, 'x') + "\n" + std::string(1019, ' ') + "-2500abc\n" +
       std::string(1024, ' ') + "7\n2\n");
  expect_next_read({"1100 characters", kNoFailure, 1.5});
  // The field is cut at the 1024th character, so "abc" is not part of it.
  expect_next_read({"-2500 at the cut", kNoFailure, -2500.0});
  // A record of 1024 blanks; the 7 beyond it is dropped, the next line read.
  expect_next_read({"7 beyond the record", kNoFailure, 2.0});
}

// What read_value makes of a numeric field alone, by convert_decimal.
Case general_outcome(std::string_view field) {
  const DecimalResult general = convert_decimal(field.data(), field.size(), true);
  switch (general.verdict) {
    case DecimalVerdict::kValue:
      return {field, kNoFailure, general.value};
    case DecimalVerdict::kMalformed:
      return {field, failures::kMalformedValue, kBefore};
    case DecimalVerdict::kOutOfRange:
      return {field, failures::kOutOfRange, kBefore};
    case DecimalVerdict::kOverflow:
      return {field, failures::kOverflow, kBefore};
  }
  return {field, failures::kMalformedValue, kBefore};
}

// Lines of blanks, an optional repeat count, a number or something close to
// one, then a separator and more, or nothing: read_value ends as
// convert_decimal on the field up to the first separator says, and a stored
// number's field is that field.
TEST_F(ReadValueTest, NumbersEndAsTheGeneralConversionSays) {
  std::mt19937_64 random(0x4EAD'7A1E);
  static const std::string kFieldCharacters = std::string("0123456789999.+-eEdDqQx", 23) + '\0';
  static const std::string_view kSeparators[] = {"", " ", "\t", ",", "/", ")", " 2.5", ",x"};
  static const std::string_view kBlanks[] = {"", " ", "\t ", "   "};
  std::string input;
  std::vector<std::string> fields;
  for (int i = 0; i < 20000; ++i) {
    std::string field;
    if (random() % 2 == 0) {
      // A number as users type it.
      if (random() % 3 == 0) field += random() % 2 == 0 ? '-' : '+';
      field += std::to_string(random() % 100000);
      if (random() % 2 == 0) field.append(".").append(std::to_string(random() % 1000000000000));
      if (random() % 2 == 0) {
        field.append("E").append(std::to_string(static_cast<int>(random() % 700) - 350));
      }
    } else {
      field += "0123456789+-."[random() % 13];
      for (std::size_t k = random() % 25; k > 0; --k) {
        field += kFieldCharacters[random() % kFieldCharacters.size()];
      }
    }
    fields.push_back(field);
    input += kBlanks[random() % 4];
    if (random() % 5 == 0) input.append(std::to_string(1 + random() % 9)).append("*");
    input += field;
    input += kSeparators[random() % 8];
    input += random() % 2 == 0 ? "\n" : "\r\n";
  }
  feed(input);
  for (const std::string& field : fields) {
    const Case expected = general_outcome(field);
    expect_next_read(expected);
    EXPECT_EQ(last_value_field(), expected.failure ? std::string_view() : std::string_view(field));
    if (!expected.failure) {
      // The scan kept with the field is the field's own.
      DecimalField own;
      ASSERT_TRUE(scan_decimal_field(field.data(), field.size(), own)) << field;
      const DecimalField& kept = last_value_scan();
      EXPECT_TRUE(kept.negative == own.negative && kept.significant == own.significant &&
                  kept.exempt == own.exempt && kept.e == own.e && kept.n == own.n &&
                  kept.kept == own.kept)
          << field;
    }
    if (HasFailure()) break;
  }
}

// One value per line, the lines of every length up to two and a half
// buffer fills, so that they end anywhere within a fill or beyond the next;
// numbers of up to 300 digits. Through a file, a pipe delivering pieces of
// random size and a text in memory, every read leaves the record and the
// line count as cutting the line gives them, and the value as
// convert_decimal gives it.
TEST_F(ReadValueTest, RecordsAndLineCountsAsTheCutGives) {
  std::mt19937_64 random(0x11'4E'C0'4D);
  static const std::string_view kBlanks[] = {"", "", " ", "\t", "    "};
  static const std::string_view kCounts[] = {"1*", "7*", "9*", "0*", "12*", "+2*"};
  static const std::string_view kTails[] = {"", "", "", "", " 2.5", ",x", "/", "\r5"};
  const auto digits = [&](std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  for (int round = 0; round < 60; ++round) {
    std::string input;
    std::vector<std::string> lines;
    std::vector<Case> expected;
    std::vector<std::string> fields;
    for (int i = 0; i < 200; ++i) {
      std::string field;
      if (random() % 2 == 0) field += random() % 2 == 0 ? '-' : '+';
      const std::size_t roll = random() % 20;
      field += roll == 0 ? digits(17 + random() % 300) : digits(1 + random() % 12);
      if (random() % 2 == 0) field.append(".").append(digits(random() % 10));
      if (random() % 3 == 0)
        field.append(random() % 2 == 0 ? "E" : "d-").append(digits(1 + random() % 3));
      if (roll == 1) field += "x";
      std::string line(kBlanks[random() % std::size(kBlanks)]);
      // A count of 0 fails; the others leave the field's value.
      const std::string_view count = random() % 4 == 0 ? kCounts[random() % 6] : "";
      line.append(count).append(field);
      const std::string_view tail = kTails[random() % std::size(kTails)];
      line += tail;
      // A CR is no separator: it and what follows belong to the field.
      if (tail == "\r5") field += tail;
      expected.push_back(count == "0*" ? Case{"", failures::kMalformedValue, kBefore}
                                       : general_outcome(field));
      fields.push_back(field);
      lines.push_back(line);
      input += line;
      // The last line without its line end.
      if (i < 199 || random() % 2 == 0) input += random() % 2 == 0 ? "\n" : "\r\n";
    }
    std::vector<std::size_t> pieces;
    for (std::size_t done = 0; done < input.size();) {
      pieces.push_back(1 + random() % 200);
      done += pieces.back();
    }
    for (const int way : {0, 1, 2}) {
      int ends[2] = {-1, -1};
      std::thread writer;
      if (way == 0) {
        feed(input);
      } else if (way == 1) {
        ASSERT_EQ(::pipe(ends), 0);
        writer = std::thread([&] {
          std::size_t done = 0;
          for (std::size_t piece : pieces) {
            piece = std::min(piece, input.size() - done);
            if (::write(ends[1], input.data() + done, piece) != static_cast<ssize_t>(piece)) break;
            done += piece;
            std::this_thread::yield();
          }
          ::close(ends[1]);
        });
        use_input(ends[0]);
      } else {
        standard_input().reset_to_text(input.data(), input.size());
      }
      for (std::size_t i = 0; i < lines.size() && !HasFailure(); ++i) {
        const Case c{lines[i], expected[i].failure, expected[i].target};
        expect_next_read(c);
        const InputRecord& record = last_input_record();
        EXPECT_EQ(std::string_view(record.data, record.length), lines[i]) << "way " << way;
        EXPECT_EQ(record.data[record.length], '\0');
        EXPECT_EQ(standard_input().line_number(), i + 1) << "way " << way;
        if (!c.failure) {
          EXPECT_EQ(last_value_field(), fields[i]);
        }
      }
      expect_next_read({"end", failures::kStreamCondition, kBefore});
      if (writer.joinable()) writer.join();
      ASSERT_FALSE(HasFailure()) << "round " << round << " way " << way;
    }
  }
}

// The reads are made where cutting the lines makes them: after each
// read_value a file has been read in 128-byte requests up to the fill that
// holds the line's LF (the whole file for a last line without one), and no
// further.
TEST_F(ReadValueTest, RequestsWhereTheCutMakesThem) {
  std::mt19937_64 random(0x5E'ED'12'8);
  for (int round = 0; round < 20; ++round) {
    std::string input;
    std::vector<std::size_t> line_ends;  // the offset just past each line's LF
    for (int i = 0; i < 300; ++i) {
      if (random() % 8 == 0) input += "   ";
      if (random() % 8 == 0) input += "3*";
      const std::size_t roll = random() % 10;
      const std::size_t length = roll == 0 ? 100 + random() % 200 : 1 + random() % 20;
      input += static_cast<char>('1' + random() % 9);
      for (std::size_t k = 1; k < length; ++k) {
        input += k == length / 2 ? '.' : static_cast<char>('0' + random() % 10);
      }
      if (random() % 3 == 0) input += "E-" + std::to_string(random() % 30);
      if (i < 299 || random() % 2 == 0) input += random() % 4 == 0 ? "\r\n" : "\n";
      line_ends.push_back(input.size());
    }
    feed(input);
    for (const std::size_t end : line_ends) {
      double target = kBefore;
      ASSERT_EQ(failure_of([&] { read_value(target); }), kNoFailure) << "round " << round;
      const std::size_t fills = (end + ConsoleInput::kBufferSize - 1) / ConsoleInput::kBufferSize;
      const std::size_t expected = std::min(fills * ConsoleInput::kBufferSize, input.size());
      ASSERT_EQ(static_cast<std::size_t>(::lseek(input_fd(), 0, SEEK_CUR)), expected)
          << "round " << round << " line ending at " << end;
    }
  }
}

// On a terminal the typed line's Ctrl-Z ends the input even after a number.
TEST_F(ReadValueTest, TypedLinesOnATerminal) {
  testing::Terminal terminal;
  if (!terminal.ready()) GTEST_SKIP() << "no pseudo-terminal";
  use_input(::dup(terminal.input()));
  terminal.type("\n  \n1.5\n3*7\n(1,\n2)\n1.5\x1A\n");
  expect_next_read({"1.5 after empty lines", kNoFailure, 1.5});
  expect_next_read({"3*7", kNoFailure, 7.0});
  expect_next_read({"complex on two lines", failures::kWrongValueKind, kBefore});
  expect_next_read({"1.5 Ctrl-Z", failures::kStreamCondition, kBefore});

  testing::Terminal second;
  ASSERT_TRUE(second.ready());
  use_input(::dup(second.input()));
  second.type("\x1A\n1.5\n");
  expect_next_read({"Ctrl-Z then Enter", failures::kStreamCondition, kBefore});
}

}  // namespace
}  // namespace fpshow
