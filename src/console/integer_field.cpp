// SPDX-License-Identifier: MIT
#include "console/integer_field.hpp"

#include <cstring>

namespace fpshow {

void edit_integer_field(std::int32_t value, std::size_t width, std::size_t min_digits,
                        char* columns) noexcept {
  if (value == 0 && min_digits == 0) {
    std::memset(columns, ' ', width);
    return;
  }
  // |value| as unsigned, so that -2^31 has its magnitude 2^31 (10 digits).
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;

  char digits[10];  // 2^32 - 1 has 10 decimal digits
  std::size_t count = 0;
  do {
    digits[sizeof digits - 1 - count] = static_cast<char>('0' + magnitude % 10u);
    magnitude /= 10u;
    ++count;
  } while (magnitude != 0);

  const std::size_t shown = min_digits > count ? min_digits : count;
  // A negative value needs one column more than its digits, for the sign.
  const std::size_t needed = shown + (value < 0 ? 1u : 0u);
  if (width < needed) {
    std::memset(columns, '*', width);
    return;
  }
  // needed <= width: blanks, sign, leading zeros, digits.
  const std::size_t blanks = width - needed;
  std::memset(columns, ' ', blanks);
  char* at = columns + blanks;
  if (value < 0) *at++ = '-';
  std::memset(at, '0', shown - count);
  at += shown - count;
  std::memcpy(at, digits + sizeof digits - count, count);
}

}  // namespace fpshow
