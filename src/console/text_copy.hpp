// SPDX-License-Identifier: MIT
#pragma once
// Copying the short texts that lines are composed of. A copy of variable
// size that the compiler expands in line becomes a string instruction, whose
// start costs more than most of these texts take to copy; this one copies
// them in copies of fixed size instead and leaves the long ones to the C
// library.
#include <cstddef>
#include <cstring>

namespace fpshow {

namespace detail {
// std::memcpy, out of line.
void copy_long_text(char* to, const char* from, std::size_t n) noexcept;
}  // namespace detail

// Copies n characters from `from` to `to`, which do not overlap: up to 32 as
// two overlapping copies of fixed size.
inline void copy_text(char* to, const char* from, std::size_t n) noexcept {
  if (n >= 16) {
    if (n > 32) return detail::copy_long_text(to, from, n);
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n != 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace fpshow
