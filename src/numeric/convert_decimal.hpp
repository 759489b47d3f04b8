// SPDX-License-Identifier: MIT
#pragma once
// Decimal text of one numeric field to the double the dialogue analyses,
// bit for bit. Keeps no state and allocates nothing.
#include <cstddef>
#include <cstdint>

#include "numeric/decimal_field.hpp"
#include "numeric/decimal_result.hpp"

namespace fpshow {

// field[0..length) is the field; range_test applies the final range test
// (left out for the parts of a complex constant). Every outcome, an overflow
// while scaling included, is a verdict: nothing is reported from here.
DecimalResult convert_decimal(const char* field, std::size_t length, bool range_test);

// The same arithmetic on a field already scanned.
DecimalResult convert_decimal_field(const DecimalField& field, bool range_test);

}  // namespace fpshow
