// SPDX-License-Identifier: MIT
#include "platform/terminal_keys.hpp"

namespace fpshow {

const char* end_of_input_keys() noexcept { return "Ctrl-D"; }

}  // namespace fpshow
