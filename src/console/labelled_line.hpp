// SPDX-License-Identifier: MIT
#pragma once
// A line of the inspection records: a blank, an upper-case label in the
// twelve columns that "IEEE FORMAT:" takes, a blank, the text and CR LF, so
// that the texts line up with the words of the IEEE and PIC records.
#include <cstddef>
#include <string_view>

namespace fpshow {

// The label with its colon: 12 characters at most. Texts longer than the
// record, 1024 columns, are cut there.
inline constexpr std::size_t kLabelColumns = 12;

// One write to standard output; failures go to the failure entry and do
// not return.
void write_labelled_line(std::string_view label, std::string_view text);

}  // namespace fpshow
