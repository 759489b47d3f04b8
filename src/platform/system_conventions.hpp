// SPDX-License-Identifier: MIT
#pragma once
// The conventions of the system's own command-line programs that the help
// follows: the switch its users type for help, and where the manual is.

namespace fpshow {

// Whether the argument is the system's own help switch, taken beside -h
// and --help: "/?" on Windows, as every program there takes it. Never on
// POSIX systems, where "/?" is a path (and a pattern the shell expands).
bool is_system_help_switch(const char* argument) noexcept;

// The help text's last line, LF included: where the full documentation is
// found on this system.
const char* documentation_pointer() noexcept;

}  // namespace fpshow
