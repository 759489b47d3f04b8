// SPDX-License-Identifier: MIT
#pragma once
// Failures on standard error, where a script sees them: when standard
// output is not a terminal, the end of a dialogue other than the end of
// input is copied there in the GNU form with the input line number,
// "fpshow: line 4: *ERR* IO-07 value is not a valid number", and so is the
// report of each operand that fails, with the operand,
// "fpshow: 'abc': *ERR* IO-07 value is not a valid number".
#include <optional>
#include <string_view>

#include "failure/failure_code.hpp"
#include "program/report_keeper.hpp"

namespace fpshow {

// After the end sequence: copies the last report the keeper saw, unless
// standard output is a terminal, the report is the end of input, or the
// failure entry put it on standard error already (standard output failed).
// ended_by is the failure that ended the cycle.
void copy_dialogue_end_to_error(const ReportKeeper& keeper,
                                std::optional<FailureCode> ended_by) noexcept;

// The same copy of the last report for the operand that failed.
void copy_operand_failure_to_error(const ReportKeeper& keeper, std::string_view operand) noexcept;

}  // namespace fpshow
