// SPDX-License-Identifier: MIT
#pragma once
// The bracket around every input/output statement (each record written,
// each value read): statement active while the body runs under its own
// recovery point, then the statement-end check.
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

namespace detail {
// The statement-end check once a break is pending or a failure has been
// reported: a pending break is reported now that the statement is complete;
// a failure reported inside it passes the end on to the enclosing recovery
// point, with the code that abandoned the body (abandoned_by).
[[noreturn]] void end_statement_abnormally(FailureCode abandoned_by);
}  // namespace detail

template <class Body>
void run_statement(Body&& body) {
  start_failure_system();
  FailureState& state = failure_state();
  state.set(FailureState::kStatementActive);
  // The statement's own recovery point. A failure reported while the body
  // returned normally ends the statement as a stream condition.
  const FailureCode abandoned_by =
      run_guarded_or(failures::kStreamCondition, std::forward<Body>(body));
  // Both flags read on every statement, one branch on the pair.
  if ((static_cast<unsigned>(state.test(FailureState::kBreakPending)) |
       static_cast<unsigned>(state.test(FailureState::kFailureReported))) != 0) {
    detail::end_statement_abnormally(abandoned_by);
  }
  state.clear(FailureState::kStatementActive);
}

}  // namespace fpshow
