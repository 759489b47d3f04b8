// SPDX-License-Identifier: MIT
#pragma once
// The single nearest to the decimal text itself, rounded once. The IEEE
// word is Y rounded to single, and Y is the text rounded to double: the two
// roundings can leave the word one unit away from this single.
#include <cstddef>
#include <cstdint>

#include "numeric/decimal_field.hpp"

namespace fpshow {

// Longer fields are not rounded here (the dialogue's input record holds 1024
// characters).
inline constexpr std::size_t kNearestSingleMaxField = 1024;

// The single nearest to the value of field[0..length), in the syntax that
// convert_decimal reads, rounded to nearest with ties to even and gradual
// underflow, by std::from_chars; below half the smallest subnormal it is a
// zero, from 2^128 - 2^103 on an infinity, both with the field's sign. False
// when the field breaks that syntax or is longer than
// kNearestSingleMaxField.
bool nearest_single(const char* field, std::size_t length, std::uint32_t& word) noexcept;
// The same for a field already scanned: `scanned` is what
// scan_decimal_field found in it, which it accepted.
bool nearest_single(const char* field, std::size_t length, const DecimalField& scanned,
                    std::uint32_t& word) noexcept;

}  // namespace fpshow
