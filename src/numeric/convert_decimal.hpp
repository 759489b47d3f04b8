// SPDX-License-Identifier: MIT
#pragma once
// Decimal text of one numeric field to the double the dialogue analyses,
// bit for bit. Keeps no state and allocates nothing.
#include <cstddef>
#include <cstdint>

#include "numeric/decimal_field.hpp"

namespace fpshow {

enum class DecimalVerdict : std::uint8_t {
  kValue,       // value holds the double
  kMalformed,   // the field breaks the number syntax
  kOutOfRange,  // beyond the range of doubles the dialogue accepts
  kOverflow,    // the scaled product overflowed before the range test
};

struct DecimalResult {
  DecimalVerdict verdict;
  double value;
};

// field[0..length) is the field; range_test applies the final range test
// (left out for the parts of a complex constant). Every outcome, an overflow
// while scaling included, is a verdict: nothing is reported from here.
DecimalResult convert_decimal(const char* field, std::size_t length, bool range_test);

// The same conversion from a field already scanned (scan_decimal_field or
// scan_plain_decimal): the arithmetic on its digits and exponent.
DecimalResult convert_decimal_field(const DecimalField& field, bool range_test);

// The conversion of the number at the start of text[0..end) when
// scan_plain_decimal takes it: returns where it ends, with `result` what
// convert_decimal gives for [text, returned); null, with `result` left
// alone, where that quick pass does not take the text.
const char* convert_plain_decimal(const char* text, const char* end, bool range_test,
                                  DecimalResult& result);

}  // namespace fpshow
