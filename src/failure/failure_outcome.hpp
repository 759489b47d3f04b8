// SPDX-License-Identifier: MIT
#pragma once
// What the reports of a run add up to, for its exit status.

namespace fpshow {

inline constexpr int kExitEndOfInput = 0;  // the input ended: the dialogue's normal end
inline constexpr int kExitFailure = 1;     // any other failure report, or a start-up check
inline constexpr int kExitNoRecoveryPoint = 255;

// Called by the failure entry for every report it writes; end_of_input is
// false for every report but the end of the input, and for that one too
// when the report could not be written whole.
void note_reported_failure(bool end_of_input) noexcept;

// The input ended inside a value (an open complex constant): its end is no
// clean end of the dialogue.
void note_end_inside_value() noexcept;

// The status after the reports so far: 0 when the only report was the end
// of the input between values, 1 otherwise.
int exit_status_after_reports() noexcept;

// Forgets the reports so far, for the next run in the same process.
void forget_reported_failures() noexcept;

}  // namespace fpshow
