// SPDX-License-Identifier: MIT
#pragma once
// The in-line writers: a record composed in place in the standard stream's
// buffer from its plan, one writer for each kind of plan, so that a record
// saves only the registers its fields need.
#include "console/record_plan.hpp"

namespace fpshow {

// The writer for the plan's kind of fields and size of text; for a plan
// that is not composed in line, one that goes the full way.
RecordPlan::Writer in_line_writer_for(const RecordPlan& plan) noexcept;

// The writer for the binary digits in one word, for a plan composed in line
// that takes them so; null for the others.
RecordPlan::WordWriter in_line_word_writer_for(const RecordPlan& plan) noexcept;

}  // namespace fpshow
