// SPDX-License-Identifier: MIT
#pragma once
// The console output stream on standard output: bytes pass untranslated,
// at once on a terminal, through a 128-byte buffer otherwise.
#include <cstddef>
#include <cstring>

#include "failure/report_channel.hpp"

namespace fpshow {

// Also the failure entry's channel: it flushes what is pending ahead of a
// report and writes the report on the same descriptor.
class ConsoleOutput final : public ReportChannel {
 public:
  static constexpr std::size_t kBufferSize = 128;
  // The most that write_staged() takes in one call, and the room it keeps
  // past the buffer for that.
  static constexpr std::size_t kStagingSize = 144;

  explicit constexpr ConsoleOutput(int fd) noexcept : fd_(fd) {}

  // Hands bytes to the stream. A rejected or shortened write goes to the
  // failure entry as kStreamCondition with its status text and does not return.
  void write(const char* data, std::size_t size) {
    // Most writes fit in the buffer without filling it: no flush is due.
    if (buffered_ && size < kBufferSize - fill_) {
      std::memcpy(buffer_ + fill_, data, size);
      fill_ += size;
      return;
    }
    write_through(data, size);
  }

  // write(data, size) for a buffered stream, with size at most
  // kStagingSize and data readable for kStagingSize bytes: the bytes are
  // copied in one of two fixed sizes behind those buffered, into the room
  // kept past the buffer, and every full 128 bytes go out as write() sends
  // them, in requests of 128 bytes.
  void write_staged(const char* data, std::size_t size) {
    if (stage(data, size)) send_full_buffers();
  }

  // write_staged() up to the sending: true when send_full_buffers() is due.
  bool stage(const char* data, std::size_t size) noexcept {
    char* to = buffer_ + fill_;
    if (size <= kStagingSize / 2) {
      std::memcpy(to, data, kStagingSize / 2);
    } else {
      std::memcpy(to, data, kStagingSize);
    }
    fill_ += size;
    return fill_ >= kBufferSize;
  }

  // The buffer holds 128 bytes or more, after stage(). Out of line:
  // it is due about once in two turns, and taken in line into the records'
  // writer it costs that writer's common path more than the call.
  [[gnu::noinline]] void send_full_buffers();

  // Writes out what the buffer holds; nothing to do when unbuffered.
  void flush();

  // Flush for the failure entry and the end of the program: never reports.
  // On failure returns false; failure_text() then tells why.
  bool try_flush() noexcept;

  // The channel for the failure entry.
  const char* flush_pending() noexcept override { return try_flush() ? nullptr : failure_text_; }
  const char* output_failure() const noexcept override { return failure_text_; }
  void note_report_not_written(const char* status_text) noexcept override {
    if (failure_text_ == nullptr) failure_text_ = status_text;
  }
  int report_descriptor() const noexcept override { return fd_; }

  bool is_buffered() noexcept { return buffered_ || set_up_and_tell_buffered(); }
  // Whether the stream is set up and buffered, without setting it up.
  bool is_set_up_and_buffered() const noexcept { return buffered_; }
  const char* failure_text() const noexcept { return failure_text_; }
  bool has_failed() const noexcept { return failure_text_ != nullptr; }
  int fd() const noexcept { return fd_; }

  // Back to the state before the first output, on the given descriptor.
  void reset(int fd) noexcept;

 private:
  void write_through(const char* data, std::size_t size);
  void set_up() noexcept;
  // set_up(), then whether the stream is buffered: is_buffered() before the
  // first output and on a terminal.
  bool set_up_and_tell_buffered() noexcept;
  bool write_out(const char* data, std::size_t size) noexcept;

  int fd_;
  bool set_up_ = false;
  bool buffered_ = false;
  const char* failure_text_ = nullptr;
  std::size_t fill_ = 0;  // less than kBufferSize between writes
  // The buffer, then the room that write_staged() fills past it.
  char buffer_[kBufferSize + kStagingSize] = {};
};

namespace detail {
extern constinit ConsoleOutput standard_stream;
extern constinit bool standard_stream_registered;
void register_standard_stream() noexcept;
}  // namespace detail

// The stream on standard output, shared by the records and the failure
// entry; its first use registers it as the failure entry's channel.
inline ConsoleOutput& standard_output() noexcept {
  if (!detail::standard_stream_registered) detail::register_standard_stream();
  return detail::standard_stream;
}

}  // namespace fpshow
