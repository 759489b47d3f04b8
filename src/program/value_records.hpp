// SPDX-License-Identifier: MIT
#pragma once
// The three records of one value, as a turn of the dialogue writes them
// after its read: digits, IEEE and PIC; then the record of each layout
// that --layout asked for.
#include "numeric/cycle_storage.hpp"
#include "numeric/turn_analysis.hpp"

namespace fpshow {

// The three records of an analysis and those of its extra layouts, each
// one statement. Failures go to the failure entry and do not return.
void write_value_records(const TurnAnalysis& analysis);

// The records of the analysis's extra layouts alone, in the order of the
// table of layouts.
void write_layout_records(const TurnAnalysis& analysis);

// Analyses storage.Y and writes its three records.
void show_value_records(CycleStorage& storage);

}  // namespace fpshow
