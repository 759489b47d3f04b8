// SPDX-License-Identifier: MIT
#include "failure/statement.hpp"

#include "failure/report_failure.hpp"

namespace fpshow::detail {

void end_statement_abnormally(FailureCode abandoned_by) {
  // report_failure does not return, so when both flags are set the pending break wins over
  // abandoned_by.
  if (failure_state().test(FailureState::kBreakPending)) report_failure(failures::kBreak);
  throw Abandon{abandoned_by};
}

}  // namespace fpshow::detail
