#pragma once
// Recovery points. Work abandoned by the failure entry resumes at the
// innermost one; run_guarded makes the enclosing one current again on every
// way out of the work.
#include <utility>

#include "failure/failure_code.hpp"

namespace fpshow {

// Thrown by the failure entry once the report has been written; caught only
// by run_guarded.
struct Abandon {
  FailureCode code;
};

namespace detail {
int& recovery_depth() noexcept;
}

// True while at least one recovery point exists.
inline bool has_recovery_point() noexcept { return detail::recovery_depth() > 0; }

// Runs work under a new recovery point: 0 when it returned normally, 1 when
// it was abandoned by the failure entry.
template <class Work>
int run_guarded(Work&& work) {
  struct Level {
    Level() noexcept { ++detail::recovery_depth(); }
    ~Level() { --detail::recovery_depth(); }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
  } level;
  try {
    std::forward<Work>(work)();
    return 0;
  } catch (const Abandon&) {
    return 1;
  }
}

}  // namespace fpshow
