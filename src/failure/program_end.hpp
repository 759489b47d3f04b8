#pragma once
// Program start checks, the end-of-program sequence and the exit status.

namespace fpshow {

inline constexpr int kExitEndOfInput = 0;       // the input ended: the dialogue's normal end
inline constexpr int kExitFailure = 1;          // any other failure report, or a start-up check
inline constexpr int kExitNoRecoveryPoint = 255;

// Called by the failure entry for every report it writes.
void note_reported_failure(bool end_of_input) noexcept;

// The status after the reports so far: 0 when the only report was the end
// of the input, 1 otherwise.
int exit_status_after_reports() noexcept;

// The end sequence: closes the units (flushing standard output; a failure
// there is reported and the sequence goes on), then gives back what the
// failure system took over. Returns the exit status, which a failure while
// closing raises to 1.
int close_down(int status) noexcept;

// close_down, then the process ends with the status.
[[noreturn]] void end_program(int status) noexcept;

// A start-up check that failed: the message goes to the terminal (or to
// standard error when there is none), and the program ends with status 1.
[[noreturn]] void fail_startup_check(const char* message) noexcept;

}  // namespace fpshow
