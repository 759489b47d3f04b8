// SPDX-License-Identifier: MIT
#pragma once
// Where the C++ run-time ends the program (std::terminate): never with its
// own abort message.

namespace fpshow {

// Whether the run-time ends the program for want of memory: a bad_alloc in
// flight, or no exception at all, which is how it ends when it cannot
// allocate one. That shows in the start-up check, before anything has been
// read or written; the reserve it keeps is what the failure entry throws
// in later, and should a throw fail all the same, its report has been
// written by then (the failure entry writes before it throws).
bool ended_for_memory() noexcept;

// The terminate handler: "Not enough memory" as a start-up check for want
// of memory; any other end is a fault of the program itself, told on
// standard error as an internal error, with status 1.
[[noreturn]] void on_terminate() noexcept;

}  // namespace fpshow
