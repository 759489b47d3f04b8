// SPDX-License-Identifier: MIT
#include <new>

#include "program/program_end.hpp"
#include "program/program_start.hpp"

int main(int argc, char** argv) {
  try {
    return fpshow::run_command(argc, argv);
  } catch (const std::bad_alloc&) {
    fpshow::fail_startup_check("Not enough memory");
  }
}
