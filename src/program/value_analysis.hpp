// SPDX-License-Identifier: MIT
#pragma once
// One value analysed as the dialogue analyses it, for the formats that show
// its fields one by one.
#include <cstdint>

#include "numeric/cycle_storage.hpp"

namespace fpshow {

struct AnalysedValue {
  std::int32_t E = 0;
  char digits[kDigitCount] = {};  // B(1) to B(32) as '0' and '1'
  char ieee[8] = {};              // the IEEE word, upper-case hexadecimal
  char pic[8] = {};               // the PIC word, likewise
};

// The IEEE word, the exponent, the digits and the PIC word of storage.Y, in
// the order of a turn. Failures go to the failure entry and do not return.
void analyse_value(CycleStorage& storage, AnalysedValue& value);

}  // namespace fpshow
