// SPDX-License-Identifier: MIT
#include "program/line_text.hpp"

#include <cstring>

#include "console/console_output.hpp"
#include "numeric/digit_texts.hpp"

namespace fpshow {

void LineText::hand_on() {
  // Given up first, so that a failing write leaves nothing to write twice.
  const std::size_t length = length_;
  length_ = 0;
  standard_output().write(data_, length);
}

void LineText::append_in_pieces(std::string_view text) {
  while (!text.empty()) {
    if (length_ == kCapacity) hand_on();
    const std::size_t room = kCapacity - length_;
    const std::size_t take = text.size() < room ? text.size() : room;
    std::memcpy(data_ + length_, text.data(), take);
    length_ += take;
    text.remove_prefix(take);
  }
}

void LineText::append_integer(std::int64_t value) {
  // 20 digits hold every 64-bit magnitude, and one more place the sign.
  char text[21];
  std::size_t at = sizeof text;
  // The magnitude in unsigned arithmetic, so that the most negative value
  // has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  while (magnitude >= 100) {
    at -= 2;
    std::memcpy(text + at, kTwoDigitTexts[static_cast<std::size_t>(magnitude % 100)].data(), 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    at -= 2;
    std::memcpy(text + at, kTwoDigitTexts[static_cast<std::size_t>(magnitude)].data(), 2);
  } else {
    text[--at] = static_cast<char>('0' + magnitude);
  }
  if (value < 0) text[--at] = '-';
  append({text + at, sizeof text - at});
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
