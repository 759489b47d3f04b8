// SPDX-License-Identifier: MIT
#include "console/hex_field.hpp"

#include <cstring>

namespace fpshow {

namespace {

// The two hexadecimal digits of every byte value, upper case.
constexpr auto kDigitPairs = [] {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::array<std::array<char, 2>, 256> pairs{};
  for (std::size_t byte = 0; byte < 256; ++byte)
    pairs[byte] = {kHexDigits[byte >> 4], kHexDigits[byte & 0x0Fu]};
  return pairs;
}();

}  // namespace

void edit_hex_field(const std::array<std::uint8_t, 4>& bytes, std::size_t width,
                    char* columns) noexcept {
  constexpr std::size_t kDigits = 2 * 4;

  char digits[kDigits];
  for (std::size_t i = 0; i < 4; ++i) {
    // The last byte stored is the most significant.
    std::memcpy(digits + 2 * i, kDigitPairs[bytes[3 - i]].data(), 2);
  }
  if (width == kDigits) {
    std::memcpy(columns, digits, kDigits);
  } else if (width > kDigits) {
    std::memset(columns, ' ', width - kDigits);
    std::memcpy(columns + (width - kDigits), digits, kDigits);
  } else {
    std::memcpy(columns, digits + (kDigits - width), width);
  }
}

}  // namespace fpshow
