// SPDX-License-Identifier: MIT
#include "program/line_text.hpp"

#include <cstring>

namespace fpshow {

void LineText::append(std::string_view text) noexcept {
  const std::size_t room = kCapacity - length_;
  const std::size_t take = text.size() < room ? text.size() : room;
  std::memcpy(data_ + length_, text.data(), take);
  length_ += take;
}

void LineText::append_integer(std::int64_t value) noexcept {
  char digits[20];
  std::size_t count = 0;
  // The magnitude in unsigned arithmetic, so that the most negative value
  // has one too.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) append('-');
  while (count > 0) append(digits[--count]);
}

}  // namespace fpshow
