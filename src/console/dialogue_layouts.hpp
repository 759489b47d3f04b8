// SPDX-License-Identifier: MIT
#pragma once
// The four records of the dialogue.
#include <span>

#include "console/record_layout.hpp"

namespace fpshow {

// " ENTER Y: " and no line end. No values.
const RecordLayout& prompt_record();

// " e = EEEE   f = B.BBB BBBB ... BBBB" (56 columns). Values: E, B(1) to B(32),
// all 4-byte integers.
const RecordLayout& digits_record();

// " IEEE FORMAT: XXXXXXXX" (22 columns). Value: the IEEE word as a 4-byte real.
const RecordLayout& ieee_record();

// " PIC  FORMAT: XXXXXXXX" (22 columns). Value: the PIC word as a 4-byte integer.
const RecordLayout& pic_record();

// All four, for the checks that hold for every record the program writes.
std::span<const RecordLayout* const> dialogue_records();

}  // namespace fpshow
