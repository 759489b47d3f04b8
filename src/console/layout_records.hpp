// SPDX-License-Identifier: MIT
#pragma once
// The records of the layouts that --layout adds after the three of a value:
// "HALF FORMAT: 3E00", in the style and column of the IEEE and PIC records.
#include <span>

#include "console/record_layout.hpp"
#include "numeric/word_layouts.hpp"

namespace fpshow {

// The layout's label and its word: one hexadecimal field of the word's
// width, or for the double two of 8 columns, its high half first. Values:
// the word as 4-byte integers, high half first. For an extra layout only
// (is_extra_layout).
const RecordLayout& layout_record(WordLayout layout);

// The layout's label and "none: beyond the 24-bit range", for a Y the
// layout has no word for. No values. For the 24-bit layouts only.
const RecordLayout& layout_none_record(WordLayout layout);

// All of them, for the checks that hold for every record the program writes.
std::span<const RecordLayout* const> layout_records();

}  // namespace fpshow
