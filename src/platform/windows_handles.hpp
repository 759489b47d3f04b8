// SPDX-License-Identifier: MIT
#pragma once
// What the Windows implementations of system_io.hpp and break_signals.hpp
// share, and what their tests reach: the handle behind a descriptor, the
// status text of a Win32 error, the console control routine, and when the
// console window is held open.
#include <cstdint>

namespace fpshow::windows {

// The Win32 handle behind a descriptor, as an integer so that callers need
// no <windows.h>: 0, 1 and 2 are the standard handles, any other is a C
// run-time descriptor (as _open_osfhandle makes).
std::intptr_t handle_of(int fd) noexcept;

// The status text of a Win32 error code, in the words the POSIX build gets
// from the C library for the same condition ("Broken pipe" for a closed
// pipe), so that a failure reads the same on every platform.
const char* error_text(unsigned long error) noexcept;

// The routine given to SetConsoleCtrlHandler: Ctrl-C enters the break
// handler as the interrupt key, Ctrl-Break as the quit key, and both are
// then taken as handled (nonzero). Any other event (the console closing,
// log-off, shut-down) is left to the next routine (zero).
int console_control(unsigned long event) noexcept;

// Whether the program holds its console window open at its end
// (hold_own_console_window): when it is the only process attached to the
// console, which the system then made for it and closes with it (a
// double-click in Explorer; a console that a shell or another program
// shares counts two or more), and standard input is that console, so that
// someone can answer. A count of 0 is a failed query.
bool holds_console_window(unsigned long console_processes, bool input_is_console) noexcept;

}  // namespace fpshow::windows
