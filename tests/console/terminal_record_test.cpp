// SPDX-License-Identifier: MIT
#include "console/terminal_record.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "console/input_record.hpp"

namespace fpshow {
namespace {

struct Cut {
  std::string text;
  RecordCondition condition;
};

Cut cut(std::string_view bytes) {
  InputRecord record;
  std::memset(record.data, 'x', sizeof record.data);
  record.position = 7;
  std::memcpy(record.data, bytes.data(), bytes.size());
  const RecordCondition condition = cut_terminal_record(record, bytes.size());
  EXPECT_EQ(record.position, 0u);
  EXPECT_EQ(record.data[record.length], '\0') << "no zero byte after the record";
  return {std::string(record.data, record.length), condition};
}

using enum RecordCondition;

TEST(TerminalRecord, LineEnds) {
  const struct {
    std::string_view bytes;
    std::string_view text;
    RecordCondition condition;
  } cases[] = {
      // CR LF as from a console driver, LF alone as from a Linux terminal.
      {"1.5\r\n", "1.5", kNone},
      {"1.5\n", "1.5", kNone},
      {"\n", "", kNone},
      {"\r\n", "", kNone},
      // Only the first line counts; nothing after its end is kept.
      {"1\n2\n", "1", kNone},
      // A CR that is not followed by LF is a character of the record...
      {"1\r5\r\n", "1\r5", kNone},
      {"\r\r\n", "\r", kNone},
      // ...except as the last byte of the read, where it ends the record.
      {"1.5\r", "1.5", kTruncated},
      {"\r", "", kTruncated},
      // No line end: the bytes are the record (end of input typed mid-line).
      {"1.5", "1.5", kTruncated},
      // Ctrl-Z ends the input, whatever stands before it.
      {"\x1A\r\n", "", kEndOfFile},
      {"\x1A", "", kEndOfFile},
      {"1.5\x1A\r\n", "1.5", kEndOfFile},
      {"1.5\r\x1A", "1.5\r", kEndOfFile},
      // NUL and 0xFF are characters like any other.
      {std::string_view("1\0\xFF\n", 4), std::string_view("1\0\xFF", 3), kNone},
  };
  for (const auto& c : cases) {
    const Cut result = cut(c.bytes);
    EXPECT_EQ(result.text, c.text) << ::testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(result.condition, c.condition) << ::testing::PrintToString(std::string(c.bytes));
  }
}

// A terminal line longer than the record comes in reads of 1024 bytes; each
// full read without a line end is a record of its own.
TEST(TerminalRecord, FullReadWithoutLineEndIsTheWholeRecord) {
  const std::string full(InputRecord::kCapacity, '7');
  const Cut result = cut(full);
  EXPECT_EQ(result.text, full);
  EXPECT_EQ(result.condition, kTruncated);

  std::string ended(InputRecord::kCapacity - 1, '7');
  ended += '\n';
  EXPECT_EQ(cut(ended).text, ended.substr(0, InputRecord::kCapacity - 1));
}

}  // namespace
}  // namespace fpshow
