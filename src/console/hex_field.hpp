// SPDX-License-Identifier: MIT
#pragma once
// Editing the stored bytes of a 4-byte value into a hexadecimal field.
#include <array>
#include <cstddef>
#include <cstdint>

namespace fpshow {

// The 8 upper-case hexadecimal digits of `bytes` (least significant byte
// first, shown most significant first, leading zeros kept) in
// columns[0 .. width-1]: a wider field gets blanks in front, a narrower one
// keeps only the last `width` digits.
void edit_hex_field(const std::array<std::uint8_t, 4>& bytes, std::size_t width,
                    char* columns) noexcept;

}  // namespace fpshow
