// SPDX-License-Identifier: MIT
#pragma once
// What is read for each value and what is shown beyond its records.
#include "numeric/word_field.hpp"

namespace fpshow {

struct ValueOptions {
  bool decode = false;                          // words in hexadecimal, not numbers
  WordLayout eight_digits = WordLayout::kIeee;  // the layout of 8-digit words
  bool explain = false;                         // the explanation after the records
};

}  // namespace fpshow
