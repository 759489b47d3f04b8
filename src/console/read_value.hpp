// SPDX-License-Identifier: MIT
#pragma once
// The free-form read of one value per turn of the dialogue.
#include <string_view>

#include "console/input_record.hpp"
#include "numeric/decimal_field.hpp"
#include "numeric/word_field.hpp"

namespace fpshow {

// Reads a new record of standard input and scans its first value: blanks
// and empty records are passed over, a repeat count "r*" may come first, a
// null value (comma, or nothing after a repeat count) or a slash leaves the
// target as it was, and a numeric field is converted and stored. The target
// is written only when a number was converted. Every failure goes to the
// failure entry and does not return.
void read_value(double& target);

// As read_value, but a read that stores no number (a null value, a slash)
// is kNoNumber: the runs that show each value on its own have no value
// before it to leave in place.
void read_number(double& target);

// Reads a new record of standard input and takes its first field as a word
// to decode (scan_word_field): blanks and empty records are passed over, and
// the field ends at a blank, comma, slash or the end of the record. An
// empty field is kNoNumber; a field that is no such word is kMalformedWord,
// whose text says what is wrong. Failures do not return.
void read_word(WordLayout decode_layout, WordField& target);

// What the last read_number or read_word that succeeded left of its record
// after the value, blanks at either end taken off: text the reader drops.
// Empty when nothing but blanks follows. Valid until the next read.
std::string_view text_after_value() noexcept;

// The numeric field that the last read_value converted and stored; empty
// when it stored nothing. It lies in the input record: valid until the next
// read.
std::string_view last_value_field() noexcept;
// What scanning that field found (scan_decimal_field of it), so that what
// looks at the field again need not scan it again. Meaningful only while
// last_value_field() is not empty.
const DecimalField& last_value_scan() noexcept;

// The record the last read_value or read_word worked in: the one its value came from, or
// the one where it failed.
const InputRecord& last_input_record() noexcept;

}  // namespace fpshow
