// SPDX-License-Identifier: MIT
#pragma once
// The program's failure state: three flags in one word that the main line
// and the break handlers change with single indivisible operations.
#include <atomic>
#include <cstdint>

namespace fpshow {

class FailureState {
 public:
  enum Flag : std::uint16_t {
    kStatementActive = 1u << 0,
    kBreakPending = 1u << 1,
    kFailureReported = 1u << 2,
  };

  // Safe from a signal handler: one lock-free read-modify-write each.
  void set(Flag flag) noexcept { flags_.fetch_or(flag, std::memory_order_seq_cst); }
  void clear(Flag flag) noexcept {
    flags_.fetch_and(static_cast<std::uint16_t>(~flag), std::memory_order_seq_cst);
  }
  bool test(Flag flag) const noexcept {
    return (flags_.load(std::memory_order_seq_cst) & flag) != 0;
  }
  void clear_all() noexcept { flags_.store(0, std::memory_order_seq_cst); }

 private:
  std::atomic<std::uint16_t> flags_{0};
  static_assert(std::atomic<std::uint16_t>::is_always_lock_free,
                "the break handlers need a lock-free flag word");
};

FailureState& failure_state() noexcept;

}  // namespace fpshow
