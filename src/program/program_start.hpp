// SPDX-License-Identifier: MIT
#pragma once

namespace fpshow {

// The whole program: start-up, the conversion cycle under the program guard,
// and the end sequence. Returns the exit status.
int run_program();

}  // namespace fpshow
