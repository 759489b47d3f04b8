// SPDX-License-Identifier: MIT
#include "numeric/convert_decimal.hpp"

#include "numeric/decimal_field.hpp"
#include "numeric/decimal_field_conversion.hpp"

namespace fpshow {

DecimalResult convert_decimal(const char* field, std::size_t length, bool range_test) {
  DecimalField f;
  // On a syntax error f is meaningless and must not reach the arithmetic; an empty field passes
  // the scan and converts to zero.
  if (!scan_decimal_field(field, length, f)) return {DecimalVerdict::kMalformed, 0.0};
  return convert_decimal_field(f, range_test);
}

}  // namespace fpshow
