// SPDX-License-Identifier: MIT
#pragma once
// The shown form of a failure code: two class letters, a hyphen and the
// number plus one in two digits (kStreamCondition, class 0x17 number 8, is
// IO-09).
#include "failure/failure_code.hpp"

namespace fpshow {

inline constexpr int kFailureLabelLength = 5;

// Writes the five characters of the label to out (no terminator). A class
// without letters of its own shows two blanks.
void format_failure_label(FailureCode code, char* out);

}  // namespace fpshow
