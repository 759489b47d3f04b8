// SPDX-License-Identifier: MIT
#pragma once
// The operating-system requests that the console streams are built on:
// plain POSIX reads and writes on a file descriptor, untranslated.
#include <cstddef>

namespace fpshow {

// The status text of a write that the system accepted in part and then
// would take no more of.
inline constexpr const char* kDiskFullText = "disk full";

// Whether the descriptor is a terminal: the console streams are unbuffered
// on a terminal and buffered otherwise.
bool is_terminal(int fd) noexcept;

// Writes all of data. Interrupted writes are retried and a partial transfer
// goes on with the rest. Returns null on success, otherwise the status text:
// the system's error text when the request is rejected, "disk full" when the
// system accepted part of the bytes and then would take no more.
const char* write_request(int fd, const void* data, std::size_t size) noexcept;

// One read request for up to size bytes, retried when interrupted before any
// byte arrived. Returns the count (0 at end of input) or -1 with the system's
// error text in *error_text.
long read_request(int fd, void* data, std::size_t size, const char** error_text) noexcept;

// The channel of the start-up checks' own messages: the controlling
// terminal, or standard error when there is none. Writes message and CR LF.
void write_startup_message(const char* message) noexcept;

}  // namespace fpshow
