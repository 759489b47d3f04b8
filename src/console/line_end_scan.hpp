// SPDX-License-Identifier: MIT
#pragma once
// The search of the buffered input for the end of a run of record
// characters (the next LF, CR or Ctrl-Z), copying the run on the way.
#include <cstddef>

#include "console/terminal_record.hpp"

namespace fpshow {

namespace line_end_scan {

constexpr bool stops_copy(char c) noexcept {
  return c == kLineFeed || c == kCarriageReturn || c == kEndOfFileByte;
}

}  // namespace line_end_scan

// The index of the first LF, CR or Ctrl-Z in bytes[from..], with the bytes
// before it copied to out[0..]. One of them must stand in the bytes; the
// search reads nothing past it.
inline std::size_t copy_to_line_end(const char* bytes, std::size_t from, char* out) noexcept {
  std::size_t at = from;
  for (; !line_end_scan::stops_copy(bytes[at]); ++at) out[at - from] = bytes[at];
  return at;
}

}  // namespace fpshow
