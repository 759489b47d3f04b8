#include "failure/failure_state.hpp"

#include "failure/recovery.hpp"

namespace fpshow {

FailureState& failure_state() noexcept {
  static FailureState state;
  return state;
}

namespace detail {
int& recovery_depth() noexcept {
  static int depth = 0;
  return depth;
}
}  // namespace detail

}  // namespace fpshow
