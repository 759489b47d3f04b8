// SPDX-License-Identifier: MIT
#pragma once
// The input line that a failure of a run on standard input arose in.
#include <cstdint>
#include <optional>

#include "failure/failure_code.hpp"

namespace fpshow {

// A stream condition while standard output stands, or a break that stopped
// a read before its record came: reading failed (the end
// of input included).
bool is_read_failure(FailureCode code) noexcept;

// The number of the last record read; after a failed read, of the one it
// was to read.
std::uint64_t failed_input_line(std::optional<FailureCode> failure) noexcept;

}  // namespace fpshow
