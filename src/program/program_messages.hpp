// SPDX-License-Identifier: MIT
#pragma once
// The program's own messages on standard error, in the GNU form: the
// program name, a colon and a blank, the text, LF.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fpshow {

// Writes "fpshow: " and the parts, then LF, in one request; a message
// longer than 1024 bytes is cut. A failure to write it is not reported.
void write_program_message(std::initializer_list<std::string_view> parts) noexcept;

// Text from the input or the command line as a message quotes it, so that
// the message stays one line and no byte of it is a terminal's control:
// '\' is \\, tab \t, LF \n, CR \r and the other control characters \xHH;
// every other byte passes. Cut where the area ends.
inline constexpr std::size_t kQuotedTextArea = 512;
std::string_view message_text(std::string_view text, char* area, std::size_t size) noexcept;

// The parts in one string. Kept out of line: a literal appended where the
// compiler sees it is built piecewise in code, and its overlapping
// fragments in the binary then read as misspelled words.
std::string join_text(std::initializer_list<std::string_view> parts);

}  // namespace fpshow
