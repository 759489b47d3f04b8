// SPDX-License-Identifier: MIT
#include "program/dialogue_diagnostic.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "console/console_output.hpp"
#include "program/failure_line.hpp"
#include "program/program_messages.hpp"

namespace fpshow {
namespace {

// Where standard output shows the report itself, and where the failure
// entry has copied it already, no copy is wanted.
bool wants_copy(const ReportKeeper& keeper) noexcept {
  ConsoleOutput& output = standard_output();
  // An unbuffered output stands for the one that shows the report itself, a failed one for the
  // copy made already. Without a report there is no text to copy.
  return keeper.has_report() && output.is_buffered() && !output.has_failed();
}

}  // namespace

void copy_dialogue_end_to_error(const ReportKeeper& keeper,
                                std::optional<FailureCode> ended_by) noexcept {
  // The end of input between two values is the normal end of a dialogue and gets no message.
  if (keeper.is_end_between_values() || !wants_copy(keeper)) return;
  const std::uint64_t line = failed_input_line(ended_by);
  // The largest 64-bit number, 18446744073709551615, has 20 digits, so the conversion cannot run
  // out of room. It writes no zero byte: the length comes from `end.ptr`.
  char number[20];
  const std::to_chars_result end = std::to_chars(number, number + sizeof number, line);
  write_program_message({"line ",
                         std::string_view(number, static_cast<std::size_t>(end.ptr - number)), ": ",
                         keeper.line()});
}

void copy_operand_failure_to_error(const ReportKeeper& keeper, std::string_view operand) noexcept {
  if (!wants_copy(keeper)) return;
  char area[kQuotedTextArea];
  write_program_message({"'", message_text(operand, area, sizeof area), "': ", keeper.line()});
}

}  // namespace fpshow
