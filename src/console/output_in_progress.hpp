// SPDX-License-Identifier: MIT
#pragma once
// The mark that an output statement is under way. write_record holds it
// while it composes and writes; entering it again meanwhile is failure
// kOutputInProgress. It is given up on every way out, abandonment included.
namespace fpshow {

class OutputInProgress {
 public:
  // Failure kOutputInProgress when another output holds the mark; it is then kept.
  OutputInProgress() {
    if (active_) report_in_progress();
    active_ = true;
  }
  ~OutputInProgress() { active_ = false; }
  OutputInProgress(const OutputInProgress&) = delete;
  OutputInProgress& operator=(const OutputInProgress&) = delete;

  static bool active() noexcept { return active_; }

 private:
  [[noreturn]] static void report_in_progress();

  static constinit inline bool active_ = false;
};

}  // namespace fpshow
