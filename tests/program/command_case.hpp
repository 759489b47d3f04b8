// SPDX-License-Identifier: MIT
#pragma once
// A table of command lines for the built program: arguments and standard
// input, and the exact standard output, standard error and status expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_runner.hpp"

namespace fpshow::testing {

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

inline void expect_runs(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const ProgramRun run = run_program(c.input, RunOptions{.arguments = c.arguments});
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(run.exit_status, c.status) << c.name;
  }
}

}  // namespace fpshow::testing
