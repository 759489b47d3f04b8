// SPDX-License-Identifier: MIT
#include "program/program_messages.hpp"

#include <cstddef>
#include <cstring>

#include "failure/diagnostic.hpp"

namespace fpshow {

// Joins message parts, here in a fixed buffer without allocating, in join_text in a string that
// may throw when memory runs out.
void write_program_message(std::initializer_list<std::string_view> parts) noexcept {
  char text[1024];
  std::size_t length = 0;
  for (const std::string_view part : parts) {
    // Once the buffer is full, room is 0 and later parts add nothing.
    const std::size_t room = sizeof text - length;
    const std::size_t take = part.size() < room ? part.size() : room;
    std::memcpy(text + length, part.data(), take);
    length += take;
  }
  write_diagnostic(text, length);
}

std::string join_text(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

}  // namespace fpshow
