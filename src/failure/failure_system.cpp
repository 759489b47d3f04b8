// SPDX-License-Identifier: MIT
#include "failure/failure_system.hpp"

#include "failure/failure_state.hpp"
#include "platform/break_signals.hpp"

namespace fpshow {
namespace {

bool started = false;

void on_break(BreakKey) noexcept { note_break(); }

}  // namespace

void note_break() noexcept {
  FailureState& state = failure_state();
  if (state.test(FailureState::kStatementActive)) state.set(FailureState::kBreakPending);
}

void start_failure_system() {
  if (started) return;
  started = true;
  failure_state().clear_all();
  take_over_break_signals(on_break);
}

void give_back_failure_system() noexcept {
  if (!started) return;
  started = false;
  give_back_break_signals();
}

}  // namespace fpshow
