// SPDX-License-Identifier: MIT
#pragma once
// Large read and write requests on standard input and output for the length
// of a run: the one buffer they need is taken from the heap once, at the
// run's start, so that the static data stays as the dialogue has it.
#include <cstddef>
#include <memory>

namespace fpshow {

class LargeRequests {
 public:
  // The request size of the runs other than the dialogue, input and output.
  static constexpr std::size_t kRequestSize = 128 * 1024;

  // Hands both streams the buffer; nothing may be buffered in either.
  explicit LargeRequests(std::size_t request_size = kRequestSize);
  // The streams go back to their own buffers: what is left in them is
  // given up, so the run ends (close_down) before this.
  ~LargeRequests();
  LargeRequests(const LargeRequests&) = delete;
  LargeRequests& operator=(const LargeRequests&) = delete;

 private:
  std::unique_ptr<char[]> storage_;
};

}  // namespace fpshow
