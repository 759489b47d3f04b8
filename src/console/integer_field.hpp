#pragma once
// Editing a signed 32-bit integer into a field of fixed width.
#include <cstddef>
#include <cstdint>

namespace fpshow {

// Writes `value` in decimal into columns[0 .. width-1]: right-aligned, with
// at least `min_digits` digits (leading zeros), a minus sign for negative
// values and no plus sign. A value that does not fit gives `width`
// asterisks; 0 with min_digits 0 gives `width` blanks.
void edit_integer_field(std::int32_t value, std::size_t width, std::size_t min_digits,
                        char* columns) noexcept;

}  // namespace fpshow
