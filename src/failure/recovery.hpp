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
// by run_guarded.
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

// Runs work under a new recovery point. The status: empty when the work
// returned normally, otherwise the code whose report abandoned it.
template <class Work>
std::optional<FailureCode> run_guarded(Work&& work) {
  struct Level {
    Level() noexcept { detail::enter_recovery_level(); }
    ~Level() { --detail::recovery_depth(); }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
  } level;
  try {
    std::forward<Work>(work)();
    return std::nullopt;
  } catch (const Abandon& abandon) {
    return abandon.code;
  }
}

}  // namespace fpshow
