// SPDX-License-Identifier: MIT
#include "platform/terminal_keys.hpp"

namespace fpshow {

// Never a terminal here, so never shown; the POSIX keys keep the texts alike.
const char* end_of_input_keys() noexcept { return "Ctrl-D"; }

}  // namespace fpshow
