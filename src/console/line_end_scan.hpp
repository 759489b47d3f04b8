// SPDX-License-Identifier: MIT
#pragma once
// The search of the buffered input for the end of a run of record
// characters (the next LF, CR or Ctrl-Z), copying the run on the way: eight
// bytes at a time where the target is a little-endian 64-bit machine, one
// at a time elsewhere. Both give the same result.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/terminal_record.hpp"
#include "numeric/byte_lanes.hpp"

namespace fpshow {

// The bytes a word-at-a-time search may read beyond the one that stops it.
inline constexpr std::size_t kLineEndScanSlack = 7;

inline constexpr bool kLineEndScanByWords = byte_lanes::kTextByWords;

namespace line_end_scan {

constexpr bool stops_copy(char c) noexcept {
  return c == kLineFeed || c == kCarriageReturn || c == kEndOfFileByte;
}

// LF, CR and Ctrl-Z all lie below this.
constexpr unsigned kBelowEveryStop = 0x1B;
static_assert(kLineFeed < kBelowEveryStop && kCarriageReturn < kBelowEveryStop &&
              kEndOfFileByte < kBelowEveryStop);

// The high bit of every byte of x that is below kBelowEveryStop, and of no
// other.
constexpr std::uint64_t control_bytes(std::uint64_t x) noexcept {
  return ~byte_lanes::bytes_at_least(x, kBelowEveryStop) & byte_lanes::kHighBits;
}

}  // namespace line_end_scan

// Both return the index of the first LF, CR or Ctrl-Z in bytes[from..] and
// copy the bytes before it to out[0..]. One of them must stand in the
// bytes; the search reads up to kLineEndScanSlack bytes past it and writes
// up to as many past the copy into out.
inline std::size_t copy_to_line_end_by_words(const char* bytes, std::size_t from,
                                             char* out) noexcept {
  for (std::size_t at = from;; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    std::memcpy(out + (at - from), &word, sizeof word);
    // Most words hold no control character at all; a tab is one that
    // does not stop the copy.
    for (std::uint64_t marks = line_end_scan::control_bytes(word); marks != 0; marks &= marks - 1) {
      // Little-endian: the byte at the lowest address is the lowest of the word.
      const std::size_t stop = at + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
      if (line_end_scan::stops_copy(bytes[stop])) return stop;
    }
  }
}

inline std::size_t copy_to_line_end_by_bytes(const char* bytes, std::size_t from,
                                             char* out) noexcept {
  std::size_t at = from;
  for (; !line_end_scan::stops_copy(bytes[at]); ++at) out[at - from] = bytes[at];
  return at;
}

inline std::size_t copy_to_line_end(const char* bytes, std::size_t from, char* out) noexcept {
  if constexpr (kLineEndScanByWords) {
    return copy_to_line_end_by_words(bytes, from, out);
  } else {
    return copy_to_line_end_by_bytes(bytes, from, out);
  }
}

}  // namespace fpshow
