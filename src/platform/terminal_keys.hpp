// SPDX-License-Identifier: MIT
#pragma once
// The keys that end the input at a terminal of the system, as a prompt
// names them.

namespace fpshow {

// "Ctrl-D" on POSIX, "Ctrl-Z then Enter" on Windows: at the start of a line.
const char* end_of_input_keys() noexcept;

}  // namespace fpshow
