// SPDX-License-Identifier: MIT
#pragma once
// The one interpreter of record layouts.
#include <cstddef>

#include "console/digit_word_values.hpp"
#include "console/output_value.hpp"
#include "console/record_layout.hpp"

namespace fpshow {

// Composes the records that `layout` yields for values[0 .. count-1] and
// hands each to standard_output(). Fields take the values in order. When the
// values run out at a field, the record so far is written and write_record
// is done; when the layout ends with values left, the record is written and
// a new one goes on at the layout's reversion point.
// Failures (they do not return): kRecordTooLong a literal or field beyond
// column 1024; kRealInIntegerField a real given to an integer field;
// kLayoutWithoutField values left with no field since the start or the last
// reversion; kOutputInProgress entered while another output is in progress;
// kStreamCondition from the stream.
//
// A layout's first pass is interpreted once, at its first use, into a plan
// that calls with exactly one pass's worth of values fill in; other calls,
// and layouts too wide for a plan, go through the general interpreter.
void write_record(const RecordLayout& layout, const OutputValue* values, std::size_t count);

// write_record for values whose 32 from digits.first on are the bits of
// digits.word, most significant first, and not stored yet: values has room
// for them, and they are stored there, as the integers 0 and 1, only where
// the record is not composed from the word itself (the dialogue's digits
// record, where the processor has byte shuffles, is).
void write_record(const RecordLayout& layout, OutputValue* values, std::size_t count,
                  DigitWord digits);

namespace detail {
// The general interpreter alone, without the output-in-progress mark: the
// reference the tests hold the plans to.
void write_record_unplanned(const RecordLayout& layout, const OutputValue* values,
                            std::size_t count);

// Whether write_record has a plan for the layout, made at its first use.
bool has_plan(const RecordLayout& layout) noexcept;

// Whether the layout's plan composes its records in place on a buffered
// stream, without the output-in-progress mark, where the values allow.
bool plan_writes_in_line(const RecordLayout& layout) noexcept;

// Whether plans made from now on may gather the dialogue's binary digits
// into their columns by byte shuffles where the processor has them (the
// default); the tests hold either way to the general path.
void allow_byte_shuffle(bool allowed) noexcept;

// Drops the plans made so far: the layouts used next get theirs afresh.
void forget_plans() noexcept;
}  // namespace detail

}  // namespace fpshow
