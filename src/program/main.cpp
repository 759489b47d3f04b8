// SPDX-License-Identifier: MIT
#include <new>

#include "program/program_end.hpp"
#include "program/program_start.hpp"

int main() {
  try {
    return fpshow::run_program();
  } catch (const std::bad_alloc&) {
    fpshow::fail_startup_check("Not enough memory");
  }
}
