// SPDX-License-Identifier: MIT
#include "program/dialogue_diagnostic.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console_output.hpp"
#include "program/failure_line.hpp"
#include "program/program_messages.hpp"

namespace fpshow {

void copy_dialogue_end_to_error(const ReportKeeper& keeper,
                                std::optional<FailureCode> ended_by) noexcept {
  ConsoleOutput& output = standard_output();
  if (!keeper.has_report() || keeper.is_end_between_values()) return;
  if (!output.is_buffered() || output.has_failed()) return;
  const std::uint64_t line = failed_input_line(ended_by);
  char number[20];
  const std::to_chars_result end = std::to_chars(number, number + sizeof number, line);
  write_program_message({"line ",
                         std::string_view(number, static_cast<std::size_t>(end.ptr - number)), ": ",
                         keeper.line()});
}

}  // namespace fpshow
