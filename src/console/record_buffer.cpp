// SPDX-License-Identifier: MIT
#include "console/record_buffer.hpp"

#include <cstring>

#include "console/console_output.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {

// Blanks the one shared buffer before a record and sends the composed columns out afterwards.
RecordBuffer& record_buffer() noexcept {
  static RecordBuffer buffer;
  return buffer;
}

void RecordBuffer::begin() noexcept {
  // Needs dirty_ before it is zeroed; the first call blanks all 1024 columns.
  std::memset(columns_, ' ', dirty_);
  dirty_ = 0;
  position_ = 1;
  record_end_ = 0;
  stay_on_line_ = false;
}

void RecordBuffer::report_too_long() { report_failure(failures::kRecordTooLong); }

void RecordBuffer::write_out() {
  ConsoleOutput& output = standard_output();
  // A trailing skip is not sent, since only commit() raises record_end_.
  if (record_end_ > 0) output.write(columns_, record_end_);
  if (!stay_on_line_) output.write("\r\n", 2);
}

}  // namespace fpshow
