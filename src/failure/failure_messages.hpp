// SPDX-License-Identifier: MIT
#pragma once
// The message text of each failure code. A text may hold one place, "%s",
// for the argument handed to the failure entry (the status text of kStreamCondition).
#include "failure/failure_code.hpp"

namespace fpshow {

// Never null: codes without a text of their own get a general one.
const char* failure_message(FailureCode code);

}  // namespace fpshow
