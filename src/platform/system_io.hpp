// SPDX-License-Identifier: MIT
#pragma once
// The operating-system requests that the console streams are built on:
// plain POSIX reads and writes on a file descriptor, untranslated.
#include <cstddef>
#include <cstring>

namespace fpshow {

// The status text of a write that the system accepted in part and then
// would take no more of.
inline constexpr const char* kDiskFullText = "disk full";

// The status text of a write whose reader has gone (a closed pipe or
// socket).
inline constexpr const char* kReaderGoneText = "Broken pipe";

// Whether a status text tells that the reader has gone.
inline bool reader_has_gone(const char* status_text) noexcept {
  return status_text != nullptr && std::strcmp(status_text, kReaderGoneText) == 0;
}

// Whether the descriptor is a terminal: the console streams are unbuffered
// on a terminal and buffered otherwise.
bool is_terminal(int fd) noexcept;

// Whether a read request on the descriptor would return without waiting:
// bytes are there, the input has ended, or it is a file. False when it
// may have to wait (an idle pipe, a terminal) or cannot tell.
bool input_ready(int fd) noexcept;

// Writes all of data. Interrupted writes are retried and a partial transfer
// goes on with the rest. Returns null on success, otherwise the status text:
// the system's error text when the request is rejected, kReaderGoneText when
// the reader has gone, "disk full" when the system accepted part of the
// bytes and then would take no more.
const char* write_request(int fd, const void* data, std::size_t size) noexcept;

// Asked by read_request before each attempt: true when the read is to give
// up instead of waiting for input. Runs on the main line, not in a handler.
using ReadStop = bool (*)() noexcept;

// read_request's result when stop said to give up.
inline constexpr long kReadStopped = -2;

// One read request for up to size bytes. Returns the count (0 at end of
// input), -1 with the system's error text in *error_text, or kReadStopped
// when stop (if given) is true before the request or after a signal has
// interrupted it; otherwise an interrupted request is made again.
long read_request(int fd, void* data, std::size_t size, const char** error_text,
                  ReadStop stop = nullptr) noexcept;

// Closes the descriptor. Null on success and for a descriptor that was not
// open, otherwise the system's error text (a write that the system had
// accepted may fail only here).
const char* close_request(int fd) noexcept;

// The start-up checks' own messages go to the controlling terminal, even
// when standard output is redirected: writes message and CR LF there.
// False when there is no terminal to write to (nothing is written).
bool write_startup_message(const char* message) noexcept;

}  // namespace fpshow
