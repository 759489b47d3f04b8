// SPDX-License-Identifier: MIT
#pragma once
// The free-form read of one value per turn of the dialogue.
#include <string_view>

#include "console/input_record.hpp"
#include "numeric/word_field.hpp"

namespace fpshow {

// Reads a new record of standard input and scans its first value: blanks
// and empty records are passed over, a repeat count "r*" may come first, a
// null value (comma, or nothing after a repeat count) or a slash leaves the
// target as it was, and a numeric field is converted and stored. The target
// is written only when a number was converted. Every failure goes to the
// failure entry and does not return.
void read_value(double& target);

// Reads a new record of standard input and takes its first field as a word
// to decode (scan_word_field): blanks and empty records are passed over, and
// the field ends at a blank, comma, slash or the end of the record. A field
// that is no such word is kMalformedValue; failures do not return.
void read_word(WordLayout decode_layout, WordField& target);

// The numeric field that the last read_value converted and stored; empty
// when it stored nothing. It lies in the input record: valid until the next
// read.
std::string_view last_value_field() noexcept;

// The record the last read_value or read_word worked in: the one its value came from, or
// the one where it failed.
const InputRecord& last_input_record() noexcept;

}  // namespace fpshow
