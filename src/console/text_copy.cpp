// SPDX-License-Identifier: MIT
#include "console/text_copy.hpp"

namespace fpshow::detail {

// Serves copy_text for lengths above 32; the ranges must not overlap.
void copy_long_text(char* to, const char* from, std::size_t n) noexcept {
  std::memcpy(to, from, n);
}

}  // namespace fpshow::detail
