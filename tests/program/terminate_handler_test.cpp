// SPDX-License-Identifier: MIT
// The end by std::terminate: want of memory only for a bad_alloc, or for no
// exception at all; anything else is an internal error, status 1.
#include "program/terminate_handler.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>

namespace fpshow {
namespace {

TEST(TerminateHandler, TellsWantOfMemoryApart) {
  EXPECT_TRUE(ended_for_memory()) << "no exception in flight";
  try {
    throw std::bad_alloc();
  } catch (...) {
    EXPECT_TRUE(ended_for_memory());
  }
  try {
    throw std::logic_error("a fault");
  } catch (...) {
    EXPECT_FALSE(ended_for_memory());
  }
  try {
    throw 7;
  } catch (...) {
    EXPECT_FALSE(ended_for_memory());
  }
}

TEST(TerminateHandlerDeathTest, OtherExceptionIsAnInternalError) {
  EXPECT_EXIT(
      {
        std::set_terminate(on_terminate);
        try {
          throw std::logic_error("a fault");
        } catch (...) {
          std::terminate();
        }
      },
      ::testing::ExitedWithCode(1),
      "^fpshow: internal error: the program ended by std::terminate\n$");
}

}  // namespace
}  // namespace fpshow
