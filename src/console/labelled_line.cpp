// SPDX-License-Identifier: MIT
#include "console/labelled_line.hpp"

#include <charconv>

#include "console/console_output.hpp"

namespace fpshow {

LabelledLine::LabelledLine(const LineLabel& label) noexcept {
  char* const room = standard_output().room_for(kLineSize);
  in_stream_ = room != nullptr;
  line_ = in_stream_ ? room : own_;
  std::memcpy(line_, label.columns, sizeof label.columns);
  at_ = line_ + kTextColumn;
  end_ = line_ + kRecordColumns;
}

LabelledLine& LabelledLine::operator<<(std::int64_t value) noexcept {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

void LabelledLine::write() {
  at_[0] = '\r';
  at_[1] = '\n';
  const std::size_t size = static_cast<std::size_t>(at_ + 2 - line_);
  ConsoleOutput& output = standard_output();
  if (in_stream_) {
    output.take_composed(size);
  } else {
    output.write(line_, size);
  }
}

}  // namespace fpshow
