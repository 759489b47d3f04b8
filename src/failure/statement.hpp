// SPDX-License-Identifier: MIT
#pragma once
// The bracket around every input/output statement (each record written,
// each value read): statement active while the body runs under its own
// recovery point, then the statement-end check.
#include <optional>
#include <utility>

#include "failure/failure_code.hpp"
#include "failure/failure_state.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {

// Ends the statement in progress, with a break pending, without a report of
// its own: the statement-end check reports the break. For a step that would
// otherwise wait for more input.
[[noreturn]] inline void end_statement_for_break() { throw Abandon{failures::kBreak}; }

template <class Body>
void run_statement(Body&& body) {
  start_failure_system();
  FailureState& state = failure_state();
  state.set(FailureState::kStatementActive);
  const std::optional<FailureCode> abandoned_by = run_guarded(std::forward<Body>(body));
  // The statement-end check. A break that arrived during the statement is
  // reported now that the statement is complete; a failure reported inside
  // it passes the end on to the enclosing recovery point.
  if (state.test(FailureState::kBreakPending)) report_failure(failures::kBreak);
  if (state.test(FailureState::kFailureReported)) {
    throw Abandon{abandoned_by.value_or(failures::kStreamCondition)};
  }
  state.clear(FailureState::kStatementActive);
}

}  // namespace fpshow
