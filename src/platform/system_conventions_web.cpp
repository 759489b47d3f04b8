// SPDX-License-Identifier: MIT
#include "platform/system_conventions.hpp"

namespace fpshow {

// The page runs the command line of the POSIX program, and shows its help.
bool is_system_help_switch(const char*) noexcept { return false; }

const char* documentation_pointer() noexcept { return "Full documentation: man fpshow\n"; }

}  // namespace fpshow
