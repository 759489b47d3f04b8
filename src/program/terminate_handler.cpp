// SPDX-License-Identifier: MIT
#include "program/terminate_handler.hpp"

#include <exception>
#include <new>

#include "failure/diagnostic.hpp"
#include "program/program_end.hpp"

namespace fpshow {

// Sorts a std::terminate by the exception in flight, whose type shows only when it is rethrown;
// the catch-all keeps it from leaving this noexcept function.
bool ended_for_memory() noexcept {
  const std::exception_ptr in_flight = std::current_exception();
  if (in_flight == nullptr) return true;
  try {
    std::rethrow_exception(in_flight);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (...) {
    return false;
  }
}

void on_terminate() noexcept {
  // Does not return, so the lines below serve only the other ends.
  if (ended_for_memory()) fail_startup_check("Not enough memory");
  write_diagnostic("internal error: the program ended by std::terminate");
  end_after_internal_error();
}

}  // namespace fpshow
