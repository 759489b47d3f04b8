// SPDX-License-Identifier: MIT
#pragma once
// The end of a dialogue on standard error, where a script sees it: when
// standard output is not a terminal, a report other than the end of input
// is copied there in the GNU form with the input line number,
// "fpshow: line 4: *ERR* IO-07 value is not a valid number".
#include "program/report_keeper.hpp"

namespace fpshow {

// After the end sequence: copies the last report the keeper saw, unless
// standard output is a terminal, the report is the end of input, or the
// failure entry put it on standard error already (standard output failed).
// "line N: " is left out before the first record has been read.
void copy_dialogue_end_to_error(const ReportKeeper& keeper) noexcept;

}  // namespace fpshow
