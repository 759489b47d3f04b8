// SPDX-License-Identifier: MIT
// The console input over a text in memory cuts the same records as over a
// file of the same bytes, and both count them as line numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console_input.hpp"
#include "console/input_record.hpp"
#include "failure/failure_code.hpp"
#include "input_feed.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::failure_of;

// Each record with the line number after it, then the failure that ended.
struct Reading {
  std::vector<std::pair<std::string, std::uint64_t>> records;
  std::optional<FailureCode> failure;
  bool operator==(const Reading&) const = default;
};

Reading read_all() {
  Reading reading;
  InputRecord record{};
  reading.failure = failure_of([&] {
    for (;;) {
      standard_input().read_record(record);
      reading.records.emplace_back(std::string(record.data, record.length),
                                   standard_input().line_number());
    }
  });
  return reading;
}

class TextInputTest : public testing::InputTest {};

TEST_F(TextInputTest, SameRecordsAsAFile) {
  const std::string inputs[] = {
      "",
      "1.5",
      "1.5\n2\n\n-0.1\r\n",
      "a\rb\r\r\nc\r",
      std::string("1.5\x1A"
                  "2\n"),
      std::string(127, 'x') + "\r\n" + std::string(300, 'y'),
      std::string(1500, 'z') + "\n1\n",
      std::string("\0\n\xFF", 3),
  };
  for (const std::string& input : inputs) {
    feed(input);
    const Reading from_file = read_all();
    standard_input().reset_to_text(input.data(), input.size());
    const Reading from_text = read_all();
    EXPECT_EQ(from_text, from_file) << ::testing::PrintToString(input);
    EXPECT_EQ(from_text.failure, failures::kStreamCondition);
  }
}

TEST_F(TextInputTest, ResetStartsTheCountAgain) {
  const std::string text = "1\n2\n";
  standard_input().reset_to_text(text.data(), text.size());
  EXPECT_EQ(read_all().records.size(), 2u);
  EXPECT_EQ(standard_input().line_number(), 2u);
  standard_input().reset_to_text(text.data(), text.size());
  EXPECT_EQ(standard_input().line_number(), 0u);
  EXPECT_EQ(read_all().records.front().second, 1u);
}

}  // namespace
}  // namespace fpshow
