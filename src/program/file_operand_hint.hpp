// SPDX-License-Identifier: MIT
#pragma once
// An operand that is no number but names a file was most likely meant as
// input: a hint on standard error shows the redirection that reads it. The
// operand stays a number to the run; the file is not opened.
#include <cstddef>
#include <string_view>

namespace fpshow {

// "fpshow: 'numbers.txt' is a file: operands are read as values; to read the
// file, redirect it: fpshow < numbers.txt", when the operand names an
// existing file other than a directory.
void hint_file_operand(const char* operand) noexcept;

// The operand as the shell reads it back: unchanged when it holds only
// characters no shell treats specially, otherwise in single quotes, each
// quote of its own written '\''. Cut to the area.
std::string_view shell_word(std::string_view text, char* area, std::size_t size) noexcept;

}  // namespace fpshow
