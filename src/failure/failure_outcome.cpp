// SPDX-License-Identifier: MIT
#include "failure/failure_outcome.hpp"

namespace fpshow {
namespace {

bool other_failure_reported = false;
bool any_failure_reported = false;

}  // namespace

void note_reported_failure(bool end_of_input) noexcept {
  any_failure_reported = true;
  // Nothing here clears the flag, so a later end-of-input report cannot bring the status back to
  // 0.
  if (!end_of_input) other_failure_reported = true;
}

void note_end_inside_value() noexcept { other_failure_reported = true; }

int exit_status_after_reports() noexcept {
  // With no report at all the status is 1 too.
  return (any_failure_reported && !other_failure_reported) ? kExitEndOfInput : kExitFailure;
}

void forget_reported_failures() noexcept {
  other_failure_reported = false;
  any_failure_reported = false;
}

}  // namespace fpshow
