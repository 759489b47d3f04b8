// SPDX-License-Identifier: MIT
#include "failure/failure_system.hpp"

#include "failure/failure_state.hpp"

namespace fpshow {
void note_break(BreakKey key) noexcept {
  FailureState& state = failure_state();
  // Break pending outside a statement is reported by the next statement's
  // end check, so setting it here keeps the request.
  if (key == BreakKey::kInterrupt || state.test(FailureState::kStatementActive)) {
    state.set(FailureState::kBreakPending);
  }
}

bool break_pending() noexcept { return failure_state().test(FailureState::kBreakPending); }

void detail::start_failure_system_now() {
  if (detail::failure_system_started) return;
  detail::failure_system_started = true;
  failure_state().clear_all();
  take_over_break_signals(note_break);
}

void give_back_failure_system() noexcept {
  if (!detail::failure_system_started) return;
  detail::failure_system_started = false;
  give_back_break_signals();
}

}  // namespace fpshow
