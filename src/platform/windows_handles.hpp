// SPDX-License-Identifier: MIT
#pragma once
// What the Windows implementations of system_io.hpp and break_signals.hpp
// share, and what their tests reach: the handle behind a descriptor, the
// status text of a Win32 error, and the console control routine.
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

}  // namespace fpshow::windows
