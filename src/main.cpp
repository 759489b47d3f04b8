/*
 * Returns run_program's result as the exit status; only an escaping std::bad_alloc is caught here.
 */
#include <new>

#include "failure/program_end.hpp"
#include "failure/program_start.hpp"

int main() {
  try {
    return fpshow::run_program();
  } catch (const std::bad_alloc&) {
    fpshow::fail_startup_check("Not enough memory");
  }
}
