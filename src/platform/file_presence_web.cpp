// SPDX-License-Identifier: MIT
// The module has no file system of the user's: no operand names a file.
#include "platform/file_presence.hpp"

namespace fpshow {

bool names_existing_file(const char*) noexcept { return false; }

}  // namespace fpshow
