// SPDX-License-Identifier: MIT
#include "console/hex_field.hpp"

namespace fpshow {

// Other widths than 8 are cut from or padded around the full eight digits, which edit_hex_field
// composes without calling back here.
void edit_hex_field_padded_or_cut(const std::array<std::uint8_t, 4>& bytes, std::size_t width,
                                  char* columns) noexcept {
  constexpr std::size_t kDigits = 2 * 4;
  char digits[kDigits];
  edit_hex_field(bytes, kDigits, digits);
  if (width > kDigits) {
    std::memset(columns, ' ', width - kDigits);
    std::memcpy(columns + (width - kDigits), digits, kDigits);
  } else {
    // Width 3 copies digits[5] to digits[7], the least significant ones.
    std::memcpy(columns, digits + (kDigits - width), width);
  }
}

}  // namespace fpshow
