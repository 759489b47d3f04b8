// SPDX-License-Identifier: MIT
#include "program/report_keeper.hpp"

#include <cstring>

#include "console/console_input.hpp"
#include "console/console_output.hpp"
#include "failure/failure_label.hpp"

namespace fpshow {
namespace {

// A report line is "*ERR* ", the label, a blank and the message.
constexpr std::size_t kLabelStart = 6;
// With a label of five characters, such as IO-07, the message starts at 6 + 5 + 1 = 12.
constexpr std::size_t kMessageStart = kLabelStart + kFailureLabelLength + 1;

}  // namespace

ReportKeeper::ReportKeeper(Mode mode) noexcept : mode_(mode) {
  // standard_output() registers itself on its first use: that comes first.
  (void)standard_output();
  set_report_channel(this);
}

// Puts back standard output, not the channel set before this one, so a keeper inside another would
// leave the outer one disconnected.
ReportKeeper::~ReportKeeper() { set_report_channel(&standard_output()); }

const char* ReportKeeper::flush_pending() noexcept { return standard_output().flush_pending(); }

const char* ReportKeeper::output_failure() const noexcept {
  return standard_output().output_failure();
}

void ReportKeeper::note_report_not_written(const char* status_text) noexcept {
  standard_output().note_report_not_written(status_text);
}

int ReportKeeper::report_descriptor() const noexcept { return standard_output().fd(); }

bool ReportKeeper::take_report(const char* line, std::size_t length) noexcept {
  // A line that is too long is cut to the area less one byte. No terminator is added, so readers
  // go by length_.
  length_ = length < sizeof line_ ? length : sizeof line_ - 1;
  std::memcpy(line_, line, length_);
  // Decided after the copy, because is_end_between_values() examines the stored line. True means
  // that the line is held here.
  return mode_ == Mode::kHold || (mode_ == Mode::kHoldEndOfInput && is_end_between_values());
}

std::string_view ReportKeeper::label() const noexcept {
  // A shorter line, or none yet, gives an empty view; substr past the end would throw out of a
  // noexcept function.
  if (length_ < kLabelStart + kFailureLabelLength) return {};
  return line().substr(kLabelStart, kFailureLabelLength);
}

std::string_view ReportKeeper::message() const noexcept {
  if (length_ < kMessageStart) return {};
  return line().substr(kMessageStart);
}

bool ReportKeeper::is_end_of_input() const noexcept {
  char end_report[kReportAreaSize];
  // Composes the end-of-file report afresh and compares whole lines, so this follows any change in
  // the report's wording.
  const std::size_t length =
      compose_failure_report(failures::kStreamCondition, status_text::kEndOfFile, end_report);
  return line() == std::string_view(end_report, length);
}

bool ReportKeeper::is_end_between_values() const noexcept {
  return is_end_of_input() && !standard_input().ended_inside_value();
}

}  // namespace fpshow
