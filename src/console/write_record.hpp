// SPDX-License-Identifier: MIT
#pragma once
// The one interpreter of record layouts.
#include <cstddef>

#include "console/digit_word.hpp"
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
// (record_plan.hpp) that calls with exactly one pass's worth of values fill
// in; other calls, and layouts a plan does not serve (pass_shape in
// record_layout.hpp), go through the general interpreter.
void write_record(const RecordLayout& layout, const OutputValue* values, std::size_t count);

// write_record for values whose 32 from digits.first on are the bits of
// digits.word and not stored yet: values has room for them. A plan whose
// binary digits are those 32 values composes them from the word; anything
// else has them stored first, as the integers 0 and 1.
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

// write_record from the start, under the output-in-progress mark: the
// plan if the layout has one (made now at its first use), the general
// interpreter otherwise.
void write_record_in_full(const RecordLayout& layout, const OutputValue* values, std::size_t count);

// Drops the plans made so far: the layouts used next get theirs afresh.
void forget_plans() noexcept;
}  // namespace detail

}  // namespace fpshow
