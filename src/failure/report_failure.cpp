// SPDX-License-Identifier: MIT
#include "failure/report_failure.hpp"

#include <cstdlib>
#include <cstring>

#include "failure/failure_label.hpp"
#include "failure/failure_messages.hpp"
#include "failure/failure_outcome.hpp"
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

// The report and its line end, two requests; true when both went through.
bool write_report_line(int fd, const char* line, std::size_t length) noexcept {
  const bool line_written = write_request(fd, line, length) == nullptr;
  const bool end_written = write_request(fd, "\r\n", 2) == nullptr;
  return line_written && end_written;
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

void report_failure(FailureCode code, const char* argument) {
  start_failure_system();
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
  const int fd = channel != nullptr ? channel->report_descriptor() : 1;
  const bool taken = channel != nullptr && channel->take_report(area, length);
  const bool on_output = taken || write_report_line(fd, area, length);
  // A failure of standard output itself cannot be seen there: standard
  // error gets the same line.
  if ((channel != nullptr && channel->has_failed()) || !on_output) {
    write_report_line(2, area, length);
  }

  failure_state().set(FailureState::kFailureReported);
  const bool end_of_input = code == failures::kStreamCondition && argument != nullptr &&
                            std::strcmp(argument, status_text::kEndOfFile) == 0;
  note_reported_failure(end_of_input);
  if (!has_recovery_point()) {
    // Nothing is left to end the program in order: the output was flushed
    // above, so only the signals are to be given back.
    give_back_failure_system();
    std::_Exit(kExitNoRecoveryPoint);
  }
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
