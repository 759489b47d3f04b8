// SPDX-License-Identifier: MIT
#pragma once
// The console input stream on standard input: bytes pass untranslated; a
// terminal is read one line per request, anything else through a buffer
// from which records are cut: 128 bytes of its own, or a larger one that a
// run hands it (use_large_requests).
#include <cstddef>
#include <cstdint>

#include "console/input_record.hpp"

namespace fpshow {

class ConsoleInput {
 public:
  // The request size in the stream's own buffer.
  static constexpr std::size_t kBufferSize = 128;

  explicit constexpr ConsoleInput(int fd) noexcept : fd_(fd), buffer_(own_buffer_) {}
  ConsoleInput(const ConsoleInput&) = delete;
  ConsoleInput& operator=(const ConsoleInput&) = delete;

  // The bytes a buffer for requests of request_size must hold.
  static constexpr std::size_t large_buffer_size(std::size_t request_size) noexcept {
    return request_size + 1;
  }
  // Reads in requests of request_size into the buffer at storage, of
  // large_buffer_size(request_size) bytes, until use_own_buffer(). Only
  // between a reset and the first read.
  void use_large_requests(char* storage, std::size_t request_size) noexcept {
    buffer_ = storage;
    request_size_ = request_size;
  }
  // Back to the stream's own 128-byte buffer; only between a reset and the
  // first read.
  void use_own_buffer() noexcept {
    buffer_ = own_buffer_;
    request_size_ = kBufferSize;
  }
  std::size_t request_size() const noexcept { return request_size_; }

  // Fills the record with the next record of the input, scan position 0.
  // End of input or a failing read goes to the failure entry as kStreamCondition with
  // "end of file" or the system's error text and does not return; inside_value
  // says that the record is to complete a value begun before it, so that the
  // end of input there is no clean end. A terminal is read only after pending
  // output has been written. With a break pending no more input is asked of
  // the system: what the buffer holds is still cut into records, but where a
  // request would be needed the statement ends for the break.
  void read_record(InputRecord& record, bool inside_value = false);

  // Back to the state before the first input, on the given descriptor.
  void reset(int fd) noexcept;

  // Back to the state before the first input, with the bytes of text as the
  // whole input in place of a descriptor: they are cut into records as a
  // file holding them would be. The text must outlive the reads.
  void reset_to_text(const char* text, std::size_t size) noexcept;

  bool is_buffered() noexcept;

  // The records returned since the last reset: the input line number of
  // the last one.
  std::uint64_t line_number() const noexcept { return line_number_; }

  // The condition of the last request that returned a record: null, or
  // "record truncated" when the record was cut short of its line end.
  const char* condition() const noexcept { return condition_; }

  // Whether the last request gave up, without a record, for a pending break.
  bool stopped_by_break() const noexcept { return stopped_by_break_; }

  // Whether the input has ended where a record was to complete a value
  // begun before it (an open complex constant): no clean end of the input.
  bool ended_inside_value() const noexcept { return end_of_file_ && inside_value_; }

 private:
  void set_up() noexcept;
  void read_terminal_record(InputRecord& record);
  // The cut of a record from the buffer, across buffer fills: LF and CR LF
  // end a line, any other CR is a character, Ctrl-Z ends the input, a
  // record keeps its first kCapacity characters.
  void read_buffered_record(InputRecord& record);
  [[noreturn]] void stop_for_break();
  // Where the run of record characters from next_ ends: at the next LF, CR
  // or end-of-file byte, or at the end of the fill.
  std::size_t end_of_character_run() const noexcept;
  // Refills the used-up buffer with one request; false when it brought
  // nothing.
  bool fill_buffer();
  [[noreturn]] void end_of_file();

  int fd_;
  bool set_up_ = false;
  bool buffered_ = false;
  bool end_of_file_ = false;
  bool inside_value_ = false;
  const char* condition_ = nullptr;
  bool stopped_by_break_ = false;
  std::size_t fill_ = 0;
  std::size_t next_ = 0;
  // buffer_[fill_] is an LF after every fill, so the scan for a line end
  // needs no bound: the buffer holds request_size_ + 1 bytes.
  char* buffer_;
  std::size_t request_size_ = kBufferSize;
  char own_buffer_[kBufferSize + 1] = {};
  const char* text_ = nullptr;  // the input, when it is a text
  std::size_t text_left_ = 0;
  std::uint64_t line_number_ = 0;
};

// The stream on standard input: constant-initialized, so that a read
// tests no guard and makes no call to reach it.
inline ConsoleInput& standard_input() noexcept {
  static constinit ConsoleInput stream(0);
  return stream;
}

}  // namespace fpshow
