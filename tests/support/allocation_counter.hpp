// SPDX-License-Identifier: MIT
#pragma once
// Heap requests made through the global operator new since the program
// began. Link allocation_counter.cpp into a test program to count them; it
// replaces operator new for that whole program.

namespace fpshow::testing {

long allocations_so_far() noexcept;

}  // namespace fpshow::testing
