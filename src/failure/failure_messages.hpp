// SPDX-License-Identifier: MIT
#pragma once
// The message text of each failure code. A text may hold one place, "%s",
// for the argument handed to the failure entry (the status text of kStreamCondition).
#include <span>

#include "failure/failure_code.hpp"

namespace fpshow {

struct MessageEntry {
  FailureCode code;
  const char* text;
};

// Never null: codes without a text of their own get a general one.
const char* failure_message(FailureCode code);

// Every code that has a text of its own, each once.
std::span<const MessageEntry> failure_message_table();

}  // namespace fpshow
