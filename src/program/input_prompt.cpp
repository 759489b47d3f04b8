// SPDX-License-Identifier: MIT
#include "program/input_prompt.hpp"

#include "platform/system_io.hpp"
#include "platform/terminal_keys.hpp"
#include "program/program_messages.hpp"

namespace fpshow {

// Decides whether a run gets a prompt and what the prompt calls the input, with an empty subject
// for none. The terminal states come in as arguments; show_input_prompt asks the system for them,
// on descriptors 0 and 1, and writes the line.
std::string_view input_prompt_subject(const ValueOptions& options, bool input_is_terminal,
                                      bool output_is_terminal) noexcept {
  if (!input_is_terminal || !output_is_terminal) return {};
  return options.decode ? "hexadecimal words" : "numbers";
}

void show_input_prompt(const ValueOptions& options) noexcept {
  const std::string_view subject = input_prompt_subject(options, is_terminal(0), is_terminal(1));
  if (subject.empty()) return;
  write_program_message({"reading ", subject, " from the terminal, one a line; ",
                         end_of_input_keys(), " at the start of a line ends them"});
}

}  // namespace fpshow
