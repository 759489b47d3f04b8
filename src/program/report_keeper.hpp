// SPDX-License-Identifier: MIT
#pragma once
// Stands between the failure entry and standard output for one run: every
// report passes through it, and it keeps a copy of the last report line.
// Holding, it also keeps the report lines off standard output, for the
// formats that write a failure as a line of their own.
#include <cstddef>
#include <string_view>

#include "failure/failure_code.hpp"
#include "failure/report_channel.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {

class ReportKeeper final : public ReportChannel {
 public:
  // kHoldEndOfInput passes every report on but the end of the input.
  enum class Mode : unsigned char { kPassOn, kHold, kHoldEndOfInput };

  // Becomes the failure entry's channel until destroyed; standard output is
  // the channel again after that.
  explicit ReportKeeper(Mode mode) noexcept;
  ~ReportKeeper();
  ReportKeeper(const ReportKeeper&) = delete;
  ReportKeeper& operator=(const ReportKeeper&) = delete;

  const char* flush_pending() noexcept override;
  const char* output_failure() const noexcept override;
  void note_report_not_written(const char* status_text) noexcept override;
  int report_descriptor() const noexcept override;
  bool take_report(const char* line, std::size_t length) noexcept override;

  bool has_report() const noexcept { return length_ > 0; }
  // "*ERR* IO-07 value is not a valid number"; empty before the first report.
  std::string_view line() const noexcept { return {line_, length_}; }
  // Its parts: "IO-07" and "value is not a valid number".
  std::string_view label() const noexcept;
  std::string_view message() const noexcept;
  // Whether the last report is the end of the input.
  bool is_end_of_input() const noexcept;
  // Whether it is the end of the input between two values, the normal end
  // of a run from standard input; not when the input ended inside a value.
  bool is_end_between_values() const noexcept;

 private:
  Mode mode_;
  char line_[kReportAreaSize] = {};
  std::size_t length_ = 0;
};

}  // namespace fpshow
