// SPDX-License-Identifier: MIT
#pragma once
// The mark that an output statement is under way. write_record holds it
// while it composes and writes; entering it again meanwhile is failure
// kOutputInProgress. It is given up on every way out, abandonment included.
namespace fpshow {

class OutputInProgress {
 public:
  // Failure kOutputInProgress when another output holds the mark; it is then kept.
  OutputInProgress();
  ~OutputInProgress();
  OutputInProgress(const OutputInProgress&) = delete;
  OutputInProgress& operator=(const OutputInProgress&) = delete;

  static bool active() noexcept;
};

}  // namespace fpshow
