// SPDX-License-Identifier: MIT
#pragma once
// The standard streams of the web build, in memory: standard input is the
// text a run is given, standard output and error are gathered for the page.
// Nothing is ever a terminal and no write fails.
#include <cstddef>
#include <string_view>

namespace fpshow::memory_streams {

// Starts a run: standard input reads the size bytes at input (kept by the
// caller until the run ends), the gathered output and error are emptied.
void start_run(const char* input, std::size_t size) noexcept;

// What the run wrote to standard output and to standard error.
std::string_view output() noexcept;
std::string_view error() noexcept;

}  // namespace fpshow::memory_streams
