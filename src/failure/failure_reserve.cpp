// SPDX-License-Identifier: MIT
#include "failure/failure_reserve.hpp"

#include <cstdlib>

#include "failure/failure_code.hpp"
#include "failure/recovery.hpp"

namespace fpshow {
namespace {

// Far more than one exception and its header take; at most one exception
// is alive at a time, since each is caught before the next failure is met.
constexpr std::size_t kReserveSize = 4096;

void* reserve = nullptr;

}  // namespace

bool reserve_failure_path() noexcept {
  try {
    throw Abandon{failures::kStreamCondition};
  } catch (const Abandon&) {
  }
  if (reserve == nullptr) reserve = std::malloc(kReserveSize);
  return reserve != nullptr;
}

void release_failure_reserve() noexcept {
  std::free(reserve);
  reserve = nullptr;
}

}  // namespace fpshow
