// SPDX-License-Identifier: MIT
#pragma once
// Sends standard_output() to a temporary file for the life of the object, so
// that a test can compare the exact bytes written; descriptor 1 afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/console_output.hpp"

namespace fpshow::testing {

class CapturedOutput {
 public:
  CapturedOutput() : file_(std::tmpfile()) {
    EXPECT_NE(file_, nullptr);
    standard_output().reset(fileno(file_));
  }
  ~CapturedOutput() {
    standard_output().reset(1);
    std::fclose(file_);
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // Everything written so far, pending buffered output included.
  std::string bytes() {
    EXPECT_TRUE(standard_output().try_flush());
    std::string all;
    char chunk[4096];
    for (off_t at = 0;;) {
      const ssize_t got = pread(fileno(file_), chunk, sizeof chunk, at);
      if (got <= 0) break;
      all.append(chunk, static_cast<std::size_t>(got));
      at += got;
    }
    return all;
  }

 private:
  std::FILE* file_;
};

}  // namespace fpshow::testing
