// SPDX-License-Identifier: MIT
#include "program/program_messages.hpp"

#include <cstddef>
#include <cstring>

#include "failure/diagnostic.hpp"
#include "numeric/digit_texts.hpp"

namespace fpshow {

// Builds message text from pieces: in fixed buffers, cut when they are full, where nothing may
// throw, and in a growing string otherwise.
void write_program_message(std::initializer_list<std::string_view> parts) noexcept {
  char text[1024];
  std::size_t length = 0;
  for (const std::string_view part : parts) {
    // Cannot wrap, since length grows by at most room; at 1024 room is 0 and later parts add
    // nothing.
    const std::size_t room = sizeof text - length;
    const std::size_t take = part.size() < room ? part.size() : room;
    std::memcpy(text + length, part.data(), take);
    length += take;
  }
  write_diagnostic(text, length);
}

std::string_view message_text(std::string_view text, char* area, std::size_t size) noexcept {
  std::size_t length = 0;
  // Puts a part whole or not at all, so a cut never leaves half an escape.
  const auto put = [&](std::string_view part) {
    if (length + part.size() > size) return false;
    for (const char c : part) area[length++] = c;
    return true;
  };
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    bool room = true;
    if (c == '\\') {
      room = put("\\\\");
    } else if (c == '\t') {
      room = put("\\t");
    } else if (c == '\n') {
      room = put("\\n");
    } else if (c == '\r') {
      room = put("\\r");
    } else if (byte < 0x20 || byte == 0x7F) {
      // Byte 0x07 has the halves 0 and 7 and becomes \x07.
      const char escape[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xFu]};
      room = put({escape, sizeof escape});
    } else {
      room = put({&c, 1});
    }
    // Stops at the first part that does not fit; a shorter one after it would hide the gap.
    if (!room) break;
  }
  return {area, length};
}

std::string join_text(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

}  // namespace fpshow
