// SPDX-License-Identifier: MIT
#pragma once
// One pass over a numeric field: checks its syntax and gathers what the
// conversion needs, without reading outside field[0..length).
//
//   field      = [sign] significand [exponent]      (or nothing at all)
//   significand = digits ["." [digits]] | "." digits
//   exponent   = letter [sign] digits | sign digits
//   letter     = E | e | D | d | Q | q,  sign = + | -
//
// The exponent's value must fit a 32-bit signed integer.
#include <cstddef>
#include <cstdint>

namespace fpshow {

struct DecimalField {
  bool negative = false;     // the field starts with "-"
  bool significant = false;  // it holds a non-zero digit; if not, the value is zero
  bool exempt = false;       // the exponent letter is Q: no final range test
  // Power of ten of the first significant digit: value = d1.d2d3... × 10^e.
  // Exact for every field shorter than 2^40 characters; beyond that the
  // digit counts saturate, which still leaves |e| far above 308.
  std::int64_t e = 0;
  // The first 17 significant digits without their trailing zeros, as an
  // integer 1 ≤ n < 10^17, and how many digits that is (1 to 17).
  std::uint64_t n = 0;
  int kept = 0;
};

// Scans the number that begins at `begin`, reading nothing at or beyond
// `end`. Returns where it stops: `end`, or the first character that cannot
// continue it (a field is valid only when that is where it ends). nullptr
// when the text before that point breaks the syntax; then `out` is
// meaningless.
const char* scan_decimal_prefix(const char* begin, const char* end, DecimalField& out) noexcept;

// False when the field breaks the syntax; then `out` is meaningless.
bool scan_decimal_field(const char* field, std::size_t length, DecimalField& out) noexcept;

}  // namespace fpshow
