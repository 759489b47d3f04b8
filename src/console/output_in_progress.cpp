// SPDX-License-Identifier: MIT
#include "console/output_in_progress.hpp"

#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {

// Raises the failure out of line, so that the header needs no failure includes.
void OutputInProgress::report_in_progress() { report_failure(failures::kOutputInProgress); }

}  // namespace fpshow
