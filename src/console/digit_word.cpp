// SPDX-License-Identifier: MIT
#include "console/digit_word.hpp"

#include <array>
#include <cstring>

namespace fpshow {
namespace {

using EightDigitValues = std::array<OutputValue, 8>;

// The digits of every byte as values, most significant first.
constexpr auto kByteDigitValues = [] {
  std::array<EightDigitValues, 256> table{};
  for (std::size_t n = 0; n < 256; ++n) {
    // Shifting by 7 - b puts the top bit first: n = 5 gives 0, 0, 0, 0, 0, 1, 0, 1.
    for (std::size_t b = 0; b < 8; ++b)
      table[n][b] = OutputValue::integer(static_cast<std::int32_t>((n >> (7 - b)) & 1u));
  }
  return table;
}();

}  // namespace

void spread_digit_word(std::uint32_t word, OutputValue* values) noexcept {
  constexpr std::size_t kSize = sizeof(EightDigitValues);
  // Without padding in the array, one copy fills exactly eight values and the next starts right
  // behind it.
  static_assert(kSize == 8 * sizeof(OutputValue));
  for (std::size_t byte = 0; byte < 4; ++byte) {
    // Shifts of 24, 16, 8 and 0: for 0x80000001 only values[0] and values[31] become 1.
    const std::uint32_t bits = word >> (24 - 8 * byte) & 0xFFu;
    std::memcpy(static_cast<void*>(values + 8 * byte), kByteDigitValues[bits].data(), kSize);
  }
}

}  // namespace fpshow
