// SPDX-License-Identifier: MIT
#pragma once
// The outcome of a decimal conversion: a verdict and, for kValue, the double.
#include <cstdint>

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

}  // namespace fpshow
