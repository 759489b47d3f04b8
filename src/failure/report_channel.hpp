// SPDX-License-Identifier: MIT
#pragma once
// How the failure entry reaches the output stream of the layer above it
// without knowing that layer: the stream registers itself as the channel.
// Without a channel the report goes straight to standard output.
#include <cstddef>

namespace fpshow {

class ReportChannel {
 public:
  // Writes out any pending output. Null when that worked (or there was
  // none), otherwise the status text of the failure. Never throws.
  virtual const char* flush_pending() noexcept = 0;
  // The status text of the stream's failure in the run, or null.
  virtual const char* output_failure() const noexcept = 0;
  // Writing a report line on the descriptor failed with this status text:
  // from now on the stream counts as failed.
  virtual void note_report_not_written(const char* status_text) noexcept = 0;
  // The descriptor the report line is written to.
  virtual int report_descriptor() const noexcept = 0;
  // Sees each report line (without its line end) before it is written.
  // True when the channel takes the line over, so that it is not written to
  // report_descriptor(); by default every line is written.
  virtual bool take_report(const char* line, std::size_t length) noexcept {
    (void)line;
    (void)length;
    return false;
  }

 protected:
  ~ReportChannel() = default;
};

void set_report_channel(ReportChannel* channel) noexcept;
ReportChannel* report_channel() noexcept;

}  // namespace fpshow
