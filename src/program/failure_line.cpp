// SPDX-License-Identifier: MIT
#include "program/failure_line.hpp"

#include "console/console_input.hpp"
#include "console/console_output.hpp"

namespace fpshow {

// Tells a failed read from other failures by the state of both streams, and numbers the input line
// accordingly.
bool is_read_failure(FailureCode code) noexcept {
  if (code == failures::kBreak) return standard_input().stopped_by_break();
  return code == failures::kStreamCondition && !standard_output().has_failed();
}

std::uint64_t failed_input_line(std::optional<FailureCode> failure) noexcept {
  const std::uint64_t last = standard_input().line_number();
  // After 3 records, a failed read gives 4; anything else gives 3.
  return failure && is_read_failure(*failure) ? last + 1 : last;
}

}  // namespace fpshow
