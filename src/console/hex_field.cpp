// SPDX-License-Identifier: MIT
#include "console/hex_field.hpp"

#include <cstring>

namespace fpshow {

void edit_hex_field(const std::array<std::uint8_t, 4>& bytes, std::size_t width,
                    char* columns) noexcept {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  constexpr std::size_t kDigits = 2 * 4;

  char digits[kDigits];
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t byte = bytes[3 - i];  // the last byte stored is the most significant
    digits[2 * i] = kHexDigits[byte >> 4];
    digits[2 * i + 1] = kHexDigits[byte & 0x0Fu];
  }
  if (width >= kDigits) {
    std::memset(columns, ' ', width - kDigits);
    std::memcpy(columns + (width - kDigits), digits, kDigits);
  } else {
    std::memcpy(columns, digits + (kDigits - width), width);
  }
}

}  // namespace fpshow
