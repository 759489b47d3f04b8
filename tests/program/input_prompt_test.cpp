// SPDX-License-Identifier: MIT
// The prompt of the runs that read standard input without one: only where
// both standard input and standard output are terminals, and saying what
// is read.
#include "program/input_prompt.hpp"

#include <gtest/gtest.h>

namespace fpshow {
namespace {

TEST(InputPrompt, OnlyWhereInputAndOutputAreTerminals) {
  ValueOptions numbers;
  ValueOptions words;
  words.decode = true;
  const struct {
    const ValueOptions* options;
    bool input_terminal, output_terminal;
    const char* subject;
  } cases[] = {
      {&numbers, true, true, "numbers"}, {&words, true, true, "hexadecimal words"},
      {&numbers, true, false, ""},  // output to a file: a script's run
      {&words, false, true, ""},    // input from a file or pipe: no wait to explain
      {&numbers, false, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(input_prompt_subject(*c.options, c.input_terminal, c.output_terminal), c.subject)
        << c.input_terminal << c.output_terminal;
  }
}

}  // namespace
}  // namespace fpshow
