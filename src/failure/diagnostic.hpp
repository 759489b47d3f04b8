// SPDX-License-Identifier: MIT
#pragma once
// The program's own lines on standard error. Every one of them begins with
// the program's name, so that it can be told apart in a shared log.
#include <cstddef>

namespace fpshow {

inline constexpr const char* kDiagnosticPrefix = "fpshow: ";

// Writes "fpshow: ", the text and LF to standard error, in one request:
// these are messages for people and scripts, not records, so they end as
// other tools' messages do. Needs no memory;
// a failure to write is not reported (there is nowhere left to report it).
void write_diagnostic(const char* text, std::size_t length) noexcept;
void write_diagnostic(const char* text) noexcept;

}  // namespace fpshow
