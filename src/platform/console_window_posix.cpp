// SPDX-License-Identifier: MIT
#include "platform/console_window.hpp"

namespace fpshow {

// A terminal window belongs to the shell that started the program.
void hold_own_console_window() noexcept {}

}  // namespace fpshow
