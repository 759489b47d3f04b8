// SPDX-License-Identifier: MIT
#pragma once
// Runs a piece of work under a recovery point, as the program would, and
// tells which failure, if any, abandoned it.
#include <optional>
#include <utility>

#include "failure/failure_code.hpp"
#include "failure/failure_state.hpp"
#include "failure/recovery.hpp"

namespace fpshow::testing {

template <class Work>
std::optional<FailureCode> failure_of(Work&& work) {
  const std::optional<FailureCode> caught = run_guarded(std::forward<Work>(work));
  failure_state().clear_all();
  return caught;
}

}  // namespace fpshow::testing
