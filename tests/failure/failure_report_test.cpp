// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "failure/failure_code.hpp"
#include "failure/failure_label.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {
namespace {

std::string label_of(std::uint16_t code) {
  char label[kFailureLabelLength];
  format_failure_label(FailureCode{code}, label);
  return std::string(label, kFailureLabelLength);
}

// Every label the dialogue and the record editor can show, plus the label
// rule's corners: a class without letters and the number 9 (two digits).
TEST(FailureLabel, ClassLettersAndNumberPlusOne) {
  const struct {
    std::uint16_t code;
    const char* label;
  } cases[] = {
      {0x1708, "IO-09"}, {0x1706, "IO-07"}, {0x170A, "IO-11"}, {0x1725, "IO-38"}, {0x1903, "LI-04"},
      {0x1801, "KO-02"}, {0x1804, "KO-05"}, {0x171A, "IO-27"}, {0x1709, "IO-10"}, {0x1701, "IO-02"},
      {0x1112, "FM-19"}, {0x1800, "KO-01"}, {0x1803, "KO-04"}, {0x1900, "LI-01"}, {0x1902, "LI-03"},
      {0x0F00, "EX-01"}, {0x0F01, "EX-02"}, {0x0600, "CP-01"}, {0x2B00, "MS-01"}, {0x0700, "  -01"},
      {0x3000, "  -01"},
  };
  for (const auto& c : cases) EXPECT_EQ(label_of(c.code), c.label) << std::hex << c.code;
}

TEST(FailureReport, ComposedFromLabelMessageAndArgument) {
  char area[kReportAreaSize];
  const std::size_t length =
      compose_failure_report(failures::kStreamCondition, status_text::kEndOfFile, area);
  EXPECT_EQ(std::string(area, length), "*ERR* IO-09 end of file");
  EXPECT_EQ(area[length], '\0');
}

TEST(FailureReport, LongArgumentIsCutToTheArea) {
  const std::string long_text(1000, 'x');
  char area[kReportAreaSize];
  const std::size_t length =
      compose_failure_report(failures::kStreamCondition, long_text.c_str(), area);
  EXPECT_EQ(length, kReportAreaSize - 1);
  EXPECT_EQ(area[length], '\0');
  EXPECT_EQ(std::string(area, 12), "*ERR* IO-09 ");
}

}  // namespace
}  // namespace fpshow
