// SPDX-License-Identifier: MIT
#include "failure/diagnostic.hpp"

#include <cstring>

#include "platform/system_io.hpp"

namespace fpshow {
namespace {

constexpr int kStandardError = 2;
// The longest text is a message of the command line quoting an argument
// cut to a record's 1024 characters.
constexpr std::size_t kLineArea = 1100;

}  // namespace

void write_diagnostic(const char* text, std::size_t length) noexcept {
  // One request for the whole line, so that lines of several writers to
  // the same log do not interleave within a line.
  char line[kLineArea];
  const std::size_t prefix = std::strlen(kDiagnosticPrefix);
  const std::size_t room = kLineArea - prefix - 1;
  if (length > room) length = room;
  std::memcpy(line, kDiagnosticPrefix, prefix);
  std::memcpy(line + prefix, text, length);
  line[prefix + length] = '\n';
  (void)write_request(kStandardError, line, prefix + length + 1);
}

void write_diagnostic(const char* text) noexcept { write_diagnostic(text, std::strlen(text)); }

}  // namespace fpshow
