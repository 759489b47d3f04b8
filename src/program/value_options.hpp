// SPDX-License-Identifier: MIT
#pragma once
// What is read for each value and what is shown beyond its records.
#include "numeric/word_field.hpp"

namespace fpshow {

// The order of the bytes of the IEEE layouts' words in --explain.
enum class ByteOrder : unsigned char { kLittle, kBig };

struct ValueOptions {
  bool decode = false;                           // words in hexadecimal, not numbers
  WordLayout decode_layout = WordLayout::kIeee;  // the layout of words of its width
  bool explain = false;                          // the explanation after the records
  LayoutSet layouts;                             // the layouts shown after the three records
  ByteOrder byte_order = ByteOrder::kLittle;
};

}  // namespace fpshow
