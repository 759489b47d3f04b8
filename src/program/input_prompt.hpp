// SPDX-License-Identifier: MIT
#pragma once
// The runs other than the dialogue read standard input without prompts; at
// a terminal, where a silent wait would look like a hang, one line on
// standard error says what is read and how the input ends.
#include <string_view>

#include "program/value_options.hpp"

namespace fpshow {

// What the prompt says is read ("numbers", "hexadecimal words"); empty when
// no prompt is shown: unless both standard input and standard output are
// terminals, the input comes from a file or the output goes to one, and the
// run is a script's.
std::string_view input_prompt_subject(const ValueOptions& options, bool input_is_terminal,
                                      bool output_is_terminal) noexcept;

// Writes the prompt when input_prompt_subject asks for one, standard input
// and output asked whether they are terminals.
void show_input_prompt(const ValueOptions& options) noexcept;

}  // namespace fpshow
