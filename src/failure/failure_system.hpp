// SPDX-License-Identifier: MIT
#pragma once
// Taking over the break keys and the broken-pipe signal for the run (through
// the platform layer), and giving them back at its end.
#include "platform/break_signals.hpp"

namespace fpshow {

namespace detail {
inline constinit bool failure_system_started = false;
void start_failure_system_now();
}  // namespace detail

// Clears the failure state and installs the handlers. Only the first call
// after start (or after give_back_failure_system) does anything; the test
// is inline, as every statement makes it.
inline void start_failure_system() {
  if (!detail::failure_system_started) detail::start_failure_system_now();
}

// Restores the dispositions found at start, the break keys first.
void give_back_failure_system() noexcept;

// Entered from the break handlers: records a break request. Ctrl-C is never
// dropped: outside a statement it is taken by the next one. The other break
// key counts only while a statement is active and is dropped otherwise.
void note_break(BreakKey key) noexcept;

// Whether a break request waits to be reported.
bool break_pending() noexcept;

}  // namespace fpshow
