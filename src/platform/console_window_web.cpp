// SPDX-License-Identifier: MIT
#include "platform/console_window.hpp"

namespace fpshow {

// The page shows the output; there is no window to hold open.
void hold_own_console_window() noexcept {}

}  // namespace fpshow
