// SPDX-License-Identifier: MIT
#pragma once
// The program's failure state: three flags, each a lock-free atomic of its
// own. Statement-active and failure-reported are written only by the main
// line; break-pending is set by the break handlers and cleared only by the
// main line's clear_all. With no flag sharing a word with another writer's,
// every change is a plain store, not a read-modify-write, and none is lost.
#include <atomic>
#include <cstdint>

namespace fpshow {

class FailureState {
 public:
  enum Flag : std::uint16_t {
    kStatementActive = 0,
    kBreakPending = 1,
    kFailureReported = 2,
  };

  // Safe from a signal handler: one lock-free store or load each.
  void set(Flag flag) noexcept { flags_[flag].store(true, std::memory_order_release); }
  void clear(Flag flag) noexcept { flags_[flag].store(false, std::memory_order_release); }
  bool test(Flag flag) const noexcept { return flags_[flag].load(std::memory_order_acquire); }
  void clear_all() noexcept {
    for (std::atomic<bool>& flag : flags_) flag.store(false, std::memory_order_seq_cst);
  }

 private:
  std::atomic<bool> flags_[3] = {false, false, false};
  static_assert(std::atomic<bool>::is_always_lock_free, "the break handlers need lock-free flags");
};

// Constant-initialized, so that the per-statement calls cost no guard.
inline FailureState& failure_state() noexcept {
  static constinit FailureState state;
  return state;
}

}  // namespace fpshow
