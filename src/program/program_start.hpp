// SPDX-License-Identifier: MIT
#pragma once

namespace fpshow {

// The dialogue: start-up, the conversion cycle under the program guard, and
// the end sequence. Returns the exit status.
int run_program();

// The program as started from the command line: the dialogue when there is
// no argument, otherwise what the options and operands ask for. Returns the
// exit status.
int run_command(int argc, char* const* argv);

}  // namespace fpshow
