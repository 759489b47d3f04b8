// SPDX-License-Identifier: MIT
#pragma once
// A console window that would close with the program, taking its last
// lines with it, is held open at the end.

namespace fpshow {

// At the end of the program, after its last output: on Windows, when the
// program has a console of its own (started by a double-click, the console
// closes when it ends) and reads from it, writes "Press Enter to close this
// window." to the console and waits for a line or the end of the input.
// Standard output and the exit status are not touched. Elsewhere, nothing.
void hold_own_console_window() noexcept;

}  // namespace fpshow
