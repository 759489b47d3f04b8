// SPDX-License-Identifier: MIT
#include "program/line_text.hpp"

#include <cstring>

#include "console/console_output.hpp"
#include "numeric/digit_texts.hpp"

namespace fpshow {

// Passes a line to standard output in pieces when it outgrows the fixed area, which is emptied
// when full and at finish. All callers of composed_line share one object, so lines cannot be
// interleaved.
void LineText::hand_on() {
  // Given up first, so that a failing write leaves nothing to write twice.
  const std::size_t length = length_;
  length_ = 0;
  standard_output().write(data_, length);
}

void LineText::append_in_pieces(std::string_view text) {
  while (!text.empty()) {
    if (length_ == kCapacity) hand_on();
    // With 2000 characters held and 100 to add, 48 fill the area and 52 follow after it is handed
    // on.
    const std::size_t room = kCapacity - length_;
    const std::size_t take = text.size() < room ? text.size() : room;
    std::memcpy(data_ + length_, text.data(), take);
    length_ += take;
    text.remove_prefix(take);
  }
}

void LineText::append_integer(std::int64_t value) {
  compose<kIntegerRoom>([value](char* at) noexcept { return integer_text(at, value); });
}

void LineText::finish() {
  append('\n');
  hand_on();
}

LineText& composed_line() noexcept {
  static constinit LineText line;
  return line;
}

}  // namespace fpshow
