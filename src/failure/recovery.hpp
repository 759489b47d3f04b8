// SPDX-License-Identifier: MIT
#pragma once
// Recovery points. Work abandoned by the failure entry resumes at the
// innermost one; run_guarded makes the enclosing one current again on every
// way out of the work and tells the caller how the work ended.
#include <optional>
#include <utility>

#include "failure/failure_code.hpp"

namespace fpshow {

// Thrown by the failure entry once the report has been written; caught only
// by the recovery points (run_guarded, run_guarded_or).
struct Abandon {
  FailureCode code;
};

namespace detail {
inline int& recovery_depth() noexcept {
  static constinit int depth = 0;
  return depth;
}
// Makes the failure entry the handler of the numeric code's arithmetic faults.
void take_arithmetic_faults() noexcept;
// Entering the first level also takes the arithmetic faults.
inline void enter_recovery_level() noexcept {
  if (recovery_depth()++ == 0) take_arithmetic_faults();
}
}  // namespace detail

// True while at least one recovery point exists.
inline bool has_recovery_point() noexcept { return detail::recovery_depth() > 0; }

namespace detail {
// One recovery level for as long as it lives.
class RecoveryLevel {
 public:
  RecoveryLevel() noexcept { enter_recovery_level(); }
  ~RecoveryLevel() { --recovery_depth(); }
  RecoveryLevel(const RecoveryLevel&) = delete;
  RecoveryLevel& operator=(const RecoveryLevel&) = delete;
};
}  // namespace detail

// Runs work under a new recovery point. The status: `returned` when the
// work returned normally, otherwise the code whose report abandoned it.
template <class Work>
FailureCode run_guarded_or(FailureCode returned, Work&& work) {
  const detail::RecoveryLevel level;
  try {
    std::forward<Work>(work)();
    return returned;
  } catch (const Abandon& abandon) {
    return abandon.code;
  }
}

// Runs work under a new recovery point. The status: empty when the work
// returned normally, otherwise the code whose report abandoned it.
template <class Work>
std::optional<FailureCode> run_guarded(Work&& work) {
  const detail::RecoveryLevel level;
  try {
    std::forward<Work>(work)();
    return std::nullopt;
  } catch (const Abandon& abandon) {
    return abandon.code;
  }
}

}  // namespace fpshow
