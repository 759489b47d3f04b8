// SPDX-License-Identifier: MIT
#pragma once
// The end-of-program sequence and the start-up checks' own end.
#include "failure/failure_outcome.hpp"

namespace fpshow {

// The end sequence: closes the units (flushing standard output; a failure
// there is reported and the sequence goes on), then gives back what the
// failure system took over. Returns the exit status, which a failure while
// closing raises to 1.
int close_down(int status) noexcept;

// The last step of the process: closes standard output, the request where a
// write the system had taken may still fail. Such a failure is reported on
// standard error and raises the status to 1. Then a console window that
// would close with the program is held open (hold_own_console_window).
// Returns the exit status.
int close_standard_output(int status) noexcept;

// close_down, then the process ends with the status.
[[noreturn]] void end_program(int status) noexcept;

// A start-up check that failed: the message goes to the terminal (or to
// standard error when there is none), and the program ends with status 1.
[[noreturn]] void fail_startup_check(const char* message) noexcept;

// After a fault of the program itself has been told on standard error: what
// output is pending goes out, and the program ends with status 1.
[[noreturn]] void end_after_internal_error() noexcept;

}  // namespace fpshow
