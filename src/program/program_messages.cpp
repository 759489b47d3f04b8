// SPDX-License-Identifier: MIT
#include "program/program_messages.hpp"

#include <cstddef>
#include <cstring>

#include "platform/system_io.hpp"

namespace fpshow {

void write_program_message(std::initializer_list<std::string_view> parts) noexcept {
  constexpr std::string_view kName = "fpshow: ";
  char line[1024 + kName.size() + 1];
  std::size_t length = 0;
  const auto append = [&](std::string_view text) {
    const std::size_t room = sizeof line - 1 - length;
    const std::size_t take = text.size() < room ? text.size() : room;
    std::memcpy(line + length, text.data(), take);
    length += take;
  };
  append(kName);
  for (const std::string_view part : parts) append(part);
  line[length++] = '\n';
  (void)write_request(2, line, length);
}

}  // namespace fpshow
