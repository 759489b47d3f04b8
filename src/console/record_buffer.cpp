#include "console/record_buffer.hpp"

#include <cstring>

#include "console/console_output.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {
namespace {

// Skips only move the position, so it may pass the last column; it is held
// at this bound, far beyond any column yet small enough that adding a width
// of up to 2^16 cannot wrap. Every comparison with kColumns stays the same.
constexpr std::size_t kFarPosition = std::size_t{1} << 40;

}  // namespace

RecordBuffer& record_buffer() noexcept {
  static RecordBuffer buffer;
  return buffer;
}

void RecordBuffer::begin() noexcept {
  std::memset(columns_, ' ', kColumns);
  position_ = 1;
  record_end_ = 0;
  stay_on_line_ = false;
}

char* RecordBuffer::claim(std::size_t width) {
  if ((position_ - 1) + width > kColumns) report_failure(failures::kRecordTooLong);
  return columns_ + (position_ - 1);
}

void RecordBuffer::commit(std::size_t width) noexcept {
  position_ += width;
  if (position_ - 1 > record_end_) record_end_ = position_ - 1;
}

void RecordBuffer::skip(std::size_t columns) noexcept {
  position_ = columns >= kFarPosition - position_ ? kFarPosition : position_ + columns;
}

void RecordBuffer::write_out() {
  ConsoleOutput& output = standard_output();
  if (record_end_ > 0) output.write(columns_, record_end_);
  if (!stay_on_line_) output.write("\r\n", 2);
}

}  // namespace fpshow
