// SPDX-License-Identifier: MIT
#include "failure/report_failure.hpp"

#include <cstdlib>
#include <cstring>

#include "failure/diagnostic.hpp"
#include "failure/failure_label.hpp"
#include "failure/failure_messages.hpp"
#include "failure/failure_outcome.hpp"
#include "failure/failure_reserve.hpp"
#include "failure/failure_state.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "failure/report_channel.hpp"
#include "platform/system_io.hpp"

namespace fpshow {
namespace {

// Appends text to the area, cut where the area ends.
void append(char (&area)[kReportAreaSize], std::size_t& length, const char* text,
            std::size_t size) noexcept {
  const std::size_t room = kReportAreaSize - 1 - length;
  const std::size_t take = size < room ? size : room;
  std::memcpy(area + length, text, take);
  length += take;
}

void append(char (&area)[kReportAreaSize], std::size_t& length, const char* text) noexcept {
  append(area, length, text, std::strlen(text));
}

// The report and its line end, two requests. Null when both went through,
// otherwise the status text of the first that failed.
const char* write_report_line(int fd, const char* line, std::size_t length) noexcept {
  const char* line_failure = write_request(fd, line, length);
  const char* end_failure = write_request(fd, "\r\n", 2);
  return line_failure != nullptr ? line_failure : end_failure;
}

}  // namespace

std::size_t compose_failure_report(FailureCode code, const char* argument,
                                   char (&area)[kReportAreaSize]) noexcept {
  std::size_t length = 0;
  append(area, length, "*ERR* ");
  char label[kFailureLabelLength];
  format_failure_label(code, label);
  append(area, length, label, kFailureLabelLength);
  append(area, length, " ");
  const char* message = failure_message(code);
  if (const char* place = std::strstr(message, "%s")) {
    append(area, length, message, static_cast<std::size_t>(place - message));
    append(area, length, argument != nullptr ? argument : "");
    append(area, length, place + 2);
  } else {
    append(area, length, message);
  }
  area[length] = '\0';
  return length;
}

namespace {

// The report on standard error, for when standard output cannot show it:
// the report itself, then, when it is writing the report that failed, the
// report of that failure.
void copy_to_standard_error(const char* line, std::size_t length,
                            const char* report_write_failure) noexcept {
  write_diagnostic(line, length);
  if (report_write_failure != nullptr) {
    char area[kReportAreaSize];
    write_diagnostic(
        area, compose_failure_report(failures::kStreamCondition, report_write_failure, area));
  }
}

// Brings out pending output and writes the report of code on standard
// output, and on standard error as well when standard output has failed.
// A reader that has gone (a closed pipe) wants no more output, and its going
// is no news to anyone: then nothing goes to standard error.
void write_report(FailureCode code, const char* argument) noexcept {
  ReportChannel* channel = report_channel();
  // Everything written before the failure stands ahead of its report. When
  // that output cannot be written, its loss is the failure to report.
  if (channel != nullptr) {
    if (const char* lost = channel->flush_pending()) {
      code = failures::kStreamCondition;
      argument = lost;
    }
  }
  char area[kReportAreaSize];
  const std::size_t length = compose_failure_report(code, argument, area);
  const char* earlier_failure = channel != nullptr ? channel->output_failure() : nullptr;
  const int fd = channel != nullptr ? channel->report_descriptor() : 1;
  const bool taken = channel != nullptr && channel->take_report(area, length);
  const char* report_write_failure = taken ? nullptr : write_report_line(fd, area, length);
  if (report_write_failure != nullptr && channel != nullptr) {
    channel->note_report_not_written(report_write_failure);
  }
  const bool reader_gone =
      reader_has_gone(earlier_failure) || reader_has_gone(report_write_failure);
  if ((earlier_failure != nullptr || report_write_failure != nullptr) && !reader_gone) {
    copy_to_standard_error(area, length,
                           earlier_failure != nullptr ? nullptr : report_write_failure);
  }

  failure_state().set(FailureState::kFailureReported);
  // A report that did not reach standard output whole leaves the run
  // incomplete, even when it tells of the end of the input.
  const bool end_of_input = code == failures::kStreamCondition && argument != nullptr &&
                            std::strcmp(argument, status_text::kEndOfFile) == 0 &&
                            report_write_failure == nullptr;
  note_reported_failure(end_of_input);
}

}  // namespace

void report_failure(FailureCode code, const char* argument) {
  start_failure_system();
  write_report(code, argument);
  // Inside a statement a pending break is reported by the statement-end
  // check; outside one nothing else would, so its report follows here.
  FailureState& state = failure_state();
  if (code != failures::kBreak && state.test(FailureState::kBreakPending) &&
      !state.test(FailureState::kStatementActive)) {
    write_report(failures::kBreak, nullptr);
  }
  if (!has_recovery_point()) {
    // Nothing is left to end the program in order: the output was flushed
    // above, so only the signals are to be given back.
    give_back_failure_system();
    std::_Exit(kExitNoRecoveryPoint);
  }
  // The exception is allocated in the memory the reserve held.
  release_failure_reserve();
  throw Abandon{code};
}

namespace {

FailureCode failure_code_of(ArithmeticFault fault) noexcept {
  switch (fault) {
    case ArithmeticFault::kOverflow:
      return failures::kOverflow;
    case ArithmeticFault::kLogOfZero:
      return failures::kLogOfZero;
    case ArithmeticFault::kLogOfNegative:
      return failures::kLogOfNegative;
  }
  return failures::kOverflow;
}

}  // namespace

void report_arithmetic_fault(ArithmeticFault fault) { report_failure(failure_code_of(fault)); }

}  // namespace fpshow
