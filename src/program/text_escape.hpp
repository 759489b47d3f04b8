// SPDX-License-Identifier: MIT
#pragma once
// Arbitrary bytes, such as an input line, as a field of the line formats.
// Both forms are valid UTF-8 whatever the bytes: well-formed UTF-8 passes
// through, and every other byte is escaped (TSV) or replaced (JSON).
#include <cstddef>
#include <string_view>

#include "program/line_text.hpp"

namespace fpshow {

// The length of the well-formed UTF-8 sequence at the start of text (1 to 4;
// shortest form, no surrogates, at most U+10FFFF), or 0 when there is none.
std::size_t utf8_sequence_length(std::string_view text) noexcept;

// The inside of a JSON string: '"' and '\' escaped, the control characters
// as \b \f \n \r \t or \u00XX, and each byte that is not part of well-formed
// UTF-8 as U+FFFD, the replacement character. Whether all of text was
// well-formed UTF-8 (if not, the line formats give its bytes beside it).
bool append_json_string(LineText& line, std::string_view text);

// A TSV field, which holds no tab and no line end: '\' is \\, tab \t, LF \n,
// CR \r, the other control characters and every byte that is not part of
// well-formed UTF-8 \xHH (two upper-case hexadecimal digits).
void append_tsv_field(LineText& line, std::string_view text);

}  // namespace fpshow
