// SPDX-License-Identifier: MIT
#pragma once
// The free-form read of one value per turn of the dialogue.
#include "console/input_record.hpp"

namespace fpshow {

// Reads a new record of standard input and scans its first value: blanks
// and empty records are passed over, a repeat count "r*" may come first, a
// null value (comma, or nothing after a repeat count) or a slash leaves the
// target as it was, and a numeric field is converted and stored. The target
// is written only when a number was converted. Every failure goes to the
// failure entry and does not return.
void read_value(double& target);

// The record the last read_value worked in: the one its value came from, or
// the one where it failed.
const InputRecord& last_input_record() noexcept;

}  // namespace fpshow
