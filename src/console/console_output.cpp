// SPDX-License-Identifier: MIT
#include "console/console_output.hpp"

#include <cstring>

#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"
#include "platform/system_io.hpp"

namespace fpshow {

namespace detail {

constinit ConsoleOutput standard_stream(1);
constinit bool standard_stream_registered = false;

void register_standard_stream() noexcept {
  standard_stream_registered = true;
  set_report_channel(&standard_stream);
}

}  // namespace detail

void ConsoleOutput::reset(int fd) noexcept {
  fd_ = fd;
  set_up_ = false;
  buffered_ = false;
  failure_text_ = nullptr;
  give_up_buffered();
}

void ConsoleOutput::set_up() noexcept {
  if (set_up_) return;
  set_up_ = true;
  buffered_ = !is_terminal(fd_);
  // The standard stream set up is registered as well, so that a buffered
  // stream found set up needs no other test before taking a record.
  if (this == &detail::standard_stream && !detail::standard_stream_registered) {
    detail::register_standard_stream();
  }
}

void ConsoleOutput::use_large_requests(char* storage, std::size_t request_size) noexcept {
  buffer_ = storage;
  request_size_ = request_size;
  last_block_end_ = request_size * kLargeBlocks;
  move_back_after_ = last_block_end_ / 2;
  flush_before_wait_ = true;
  give_up_buffered();
}

void ConsoleOutput::use_own_buffer() noexcept {
  buffer_ = own_buffer_;
  request_size_ = kBufferSize;
  last_block_end_ = kOwnLastBlockEnd;
  move_back_after_ = kOwnLastBlockEnd / 2;
  flush_before_wait_ = false;
  give_up_buffered();
}

bool ConsoleOutput::set_up_and_tell_buffered() noexcept {
  set_up();
  return buffered_;
}

// The same requests, out of line for the records that find the buffer
// without room.
void ConsoleOutput::send_full_buffers() { send_due_requests(); }

void ConsoleOutput::report_write_failure() {
  report_failure(failures::kStreamCondition, failure_text_);
}

void ConsoleOutput::move_rest_to_start() noexcept {
  const std::size_t start = block_end_ - request_size_;
  const std::size_t rest = fill_ - start;
  std::memmove(buffer_, buffer_ + start, rest);
  fill_ = rest;
  block_end_ = request_size_;
}

void ConsoleOutput::write_through(const char* data, std::size_t size) {
  set_up();
  if (!buffered_) {
    if (!write_out(data, size)) report_write_failure();
    return;
  }
  send_due_requests();
  while (size > 0) {
    const std::size_t room = block_end_ - fill_;
    const std::size_t take = size < room ? size : room;
    std::memcpy(buffer_ + fill_, data, take);
    fill_ += take;
    data += take;
    size -= take;
    if (fill_ == block_end_) flush();
  }
}

void ConsoleOutput::flush() {
  if (!try_flush()) report_write_failure();
}

bool ConsoleOutput::try_flush() noexcept {
  // The full requests due first, then the rest in one.
  if (fill_ >= block_end_ && !send_full_requests()) return false;
  const std::size_t start = block_end_ - request_size_;
  const std::size_t size = fill_ - start;
  // What could not be written is given up, so that it is reported once.
  give_up_buffered();
  return size == 0 || write_out(buffer_ + start, size);
}

}  // namespace fpshow
