// SPDX-License-Identifier: MIT
#pragma once
// The end of a dialogue on standard error, where a script sees it: when
// standard output is not a terminal, a report other than the end of input
// is copied there in the GNU form with the input line number,
// "fpshow: line 4: *ERR* IO-07 value is not a valid number".
#include <optional>

#include "failure/failure_code.hpp"
#include "program/report_keeper.hpp"

namespace fpshow {

// After the end sequence: copies the last report the keeper saw, unless
// standard output is a terminal, the report is the end of input, or the
// failure entry put it on standard error already (standard output failed).
// ended_by is the failure that ended the cycle.
void copy_dialogue_end_to_error(const ReportKeeper& keeper,
                                std::optional<FailureCode> ended_by) noexcept;

}  // namespace fpshow
