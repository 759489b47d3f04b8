// SPDX-License-Identifier: MIT
#pragma once
// The console output stream on standard output: bytes pass untranslated,
// at once on a terminal, buffered and sent in requests of a fixed size
// otherwise: 128 bytes in its own buffer, or larger requests in a buffer
// that a run hands it (use_large_requests).
#include <cstddef>
#include <cstring>

#include "failure/report_channel.hpp"
#include "platform/system_io.hpp"

namespace fpshow {

// Also the failure entry's channel: it flushes what is pending ahead of a
// report and writes the report on the same descriptor.
class ConsoleOutput final : public ReportChannel {
 public:
  // The request size in the stream's own buffer.
  static constexpr std::size_t kBufferSize = 128;
  // The most that a record staged in place may take, and the room kept
  // for that past the bytes buffered.
  static constexpr std::size_t kStagingSize = 144;
  // The blocks that a buffer handed by a run holds: the request being
  // filled, and one more, so that a record staged past a full request
  // leaves it in place until it is sent.
  static constexpr std::size_t kLargeBlocks = 2;

  explicit constexpr ConsoleOutput(int fd) noexcept : fd_(fd), buffer_(own_buffer_) {}
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  // The bytes a buffer for requests of request_size must hold.
  static constexpr std::size_t large_buffer_size(std::size_t request_size) noexcept {
    return request_size * kLargeBlocks + kStagingSize;
  }
  // Sends requests of request_size from the buffer at storage, of
  // large_buffer_size(request_size) bytes, until use_own_buffer(); before
  // a read request that may wait for input, everything buffered is sent
  // (send_before_read). Nothing may be buffered when it is called.
  void use_large_requests(char* storage, std::size_t request_size) noexcept;
  // Back to the stream's own buffer and its 128-byte requests, whose
  // partial request waits for the next records whatever the read; what is
  // buffered is given up.
  void use_own_buffer() noexcept;
  std::size_t request_size() const noexcept { return request_size_; }

  // Hands bytes to the stream. A rejected or shortened write goes to the
  // failure entry as kStreamCondition with its status text and does not return.
  void write(const char* data, std::size_t size) {
    // Most writes fit in the request being filled without completing it.
    if (buffered_ && fill_ + size < block_end_) {
      std::memcpy(buffer_ + fill_, data, size);
      fill_ += size;
      return;
    }
    write_through(data, size);
  }

  // Where up to `size` bytes may be composed in place and then taken by
  // take_composed(): where write() would copy a write of that size without
  // completing the request being filled. Null otherwise, and on a stream not
  // buffered (or not set up yet), which such a write goes through.
  char* room_for(std::size_t size) noexcept {
    return buffered_ && fill_ + size < block_end_ ? buffer_ + fill_ : nullptr;
  }
  // Takes the first `size` bytes composed at room_for(n), size <= n: what
  // write() of them would have done.
  void take_composed(std::size_t size) noexcept { fill_ += size; }

  // Where a record of at most kStagingSize bytes may be composed in place:
  // kStagingSize writable bytes behind those buffered. Buffered streams only.
  char* staging_area() noexcept { return buffer_ + fill_; }

  // Takes `size` bytes composed at staging_area(). The full requests they
  // complete wait for send_due_requests(); true when the buffer has no room
  // left for the next record, so that they must be sent now
  // (send_full_buffers()).
  bool commit_staged(std::size_t size) noexcept {
    fill_ += size;
    return fill_ >= last_block_end_;
  }

  // Copies a record composed elsewhere to staging_area() and commits it:
  // size at most kStagingSize, data readable for kStagingSize bytes.
  // Buffered streams only.
  void write_staged(const char* data, std::size_t size) {
    std::memcpy(staging_area(), data, kStagingSize);
    if (commit_staged(size)) send_full_buffers();
  }

  // Sends the full requests that staged records have completed. Before any
  // read request and any other write the stream does it, so the requests
  // keep their order.
  void send_due_requests() {
    if (fill_ >= block_end_ && !send_full_requests()) report_write_failure();
  }

  // Before a read request: the full requests due, and with large requests
  // everything buffered when the read may have to wait for input, so that
  // what has been computed is never held back by input yet to come.
  // input_may_wait is asked only for large requests.
  template <class InputMayWait>
  void send_before_read(InputMayWait input_may_wait) {
    if (flush_before_wait_ && fill_ > block_end_ - request_size_ && input_may_wait()) {
      flush();
      return;
    }
    send_due_requests();
  }

  // send_due_requests() once the buffered bytes have passed the buffer's
  // middle, and nothing before. The dialogue calls it once a turn from its
  // loop. The requests of the turns whose lines one read brought then go
  // out together, before the next read request, and the kernel's write path
  // runs several times in a row instead of once between every two turns:
  // each code path evicts the other's from the processor's caches, and a
  // file's write path is long. The requests and their order stay the same.
  void send_due_requests_past_middle() {
    // block_end_ is at most move_back_after_ here, so a request is due.
    if (fill_ >= move_back_after_ && !send_full_requests()) report_write_failure();
  }

  // send_due_requests() out of line, for a record that finds no room.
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
  // One request; on failure false, with its status text kept.
  bool write_out(const char* data, std::size_t size) noexcept {
    if (const char* text = write_request(fd_, data, size)) {
      failure_text_ = text;
      return false;
    }
    return true;
  }

  // Bytes are buffered from buffer_ + block_end_ - request_size_ (the
  // first not sent) to fill_; each request sends the request_size_ bytes up
  // to block_end_ from where they lie, so that the bytes after them stay in
  // place. Only when the requests have passed the middle of the buffer is
  // the rest moved back to its start: the other half is room for the
  // records of the turns after it, whose requests wait for the next read
  // request or for the dialogue's loop.
  static constexpr std::size_t kOwnBlocks = 16;
  static constexpr std::size_t kOwnLastBlockEnd = kBufferSize * kOwnBlocks;

  // Sends every full request, request_size_ bytes each, at least one. When
  // a request fails, all that is buffered is given up with it: false, and
  // failure_text() tells why.
  bool send_full_requests() noexcept {
    do {
      const char* block = buffer_ + (block_end_ - request_size_);
      block_end_ += request_size_;
      if (!write_out(block, request_size_)) {
        give_up_buffered();
        return false;
      }
    } while (fill_ >= block_end_);
    if (block_end_ > move_back_after_) move_rest_to_start();
    return true;
  }
  void move_rest_to_start() noexcept;
  void give_up_buffered() noexcept {
    fill_ = 0;
    block_end_ = request_size_;
  }
  // The failure entry for a request that failed: kStreamCondition with the
  // status text.
  [[noreturn, gnu::cold]] void report_write_failure();

  int fd_;
  bool set_up_ = false;
  bool buffered_ = false;
  const char* failure_text_ = nullptr;
  // At least block_end_ - request_size_; below block_end_ between writes,
  // except after staged records, which may leave full requests due, up to
  // last_block_end_.
  std::size_t fill_ = 0;
  std::size_t block_end_ = kBufferSize;  // at most move_back_after_ after a send
  // The buffer in use and its layout: the requests' bytes, then the room
  // that a record staged in place fills past them.
  char* buffer_;
  std::size_t request_size_ = kBufferSize;
  std::size_t last_block_end_ = kOwnLastBlockEnd;
  std::size_t move_back_after_ = kOwnLastBlockEnd / 2;
  bool flush_before_wait_ = false;
  char own_buffer_[kOwnLastBlockEnd + kStagingSize] = {};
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
