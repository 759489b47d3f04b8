// SPDX-License-Identifier: MIT
#pragma once
// What the failure entry needs to abandon work, made sure of at start-up:
// abandoning throws, and the exception's memory must be there at the moment
// of a failure, when the run-time's own emergency pool may be missing (it is
// not set up when memory is short at start).

namespace fpshow {

// Abandons a piece of work once, so that everything the abandon path uses
// for the first time is set up now, and keeps a block of memory in reserve
// for the failure entry. False when the block cannot be had. When the
// exception itself cannot be allocated the run-time ends the program through
// std::terminate, whose handler the caller installs beforehand.
bool reserve_failure_path() noexcept;

// Gives the reserve back to the allocator, just before the failure entry
// throws: the exception is then allocated in memory that is surely free.
void release_failure_reserve() noexcept;

}  // namespace fpshow
