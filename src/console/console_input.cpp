#include "console/console_input.hpp"

#include <cstring>

#include "console/terminal_record.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"
#include "platform/system_io.hpp"

namespace fpshow {

ConsoleInput& standard_input() noexcept {
  static ConsoleInput stream(0);
  return stream;
}

void ConsoleInput::reset(int fd) noexcept {
  fd_ = fd;
  set_up_ = false;
  buffered_ = false;
  end_of_file_ = false;
  condition_ = nullptr;
  fill_ = 0;
  next_ = 0;
}

void ConsoleInput::set_up() noexcept {
  if (set_up_) return;
  set_up_ = true;
  buffered_ = !is_terminal(fd_);
}

bool ConsoleInput::is_buffered() noexcept {
  set_up();
  return buffered_;
}

void ConsoleInput::end_of_file() {
  end_of_file_ = true;
  report_failure(failures::kStreamCondition, status_text::kEndOfFile);
}

void ConsoleInput::read_record(InputRecord& record) {
  set_up();
  condition_ = nullptr;
  // Once the end has been met the input is not read again.
  if (end_of_file_) end_of_file();
  if (buffered_) {
    read_buffered_record(record);
  } else {
    read_terminal_record(record);
  }
}

void ConsoleInput::read_terminal_record(InputRecord& record) {
  const char* error_text = nullptr;
  const long got = read_request(fd_, record.data, InputRecord::kCapacity, &error_text);
  if (got < 0) report_failure(failures::kStreamCondition, error_text);
  if (got == 0) {
    record.length = 0;
    record.position = 0;
    record.data[0] = '\0';
    end_of_file();
  }
  switch (cut_terminal_record(record, static_cast<std::size_t>(got))) {
    case RecordCondition::kNone:
      break;
    case RecordCondition::kTruncated:
      condition_ = status_text::kRecordTruncated;
      break;
    case RecordCondition::kEndOfFile:
      end_of_file();
  }
}

bool ConsoleInput::fill_buffer() {
  const char* error_text = nullptr;
  const long got = read_request(fd_, buffer_, kBufferSize, &error_text);
  if (got < 0) report_failure(failures::kStreamCondition, error_text);
  fill_ = static_cast<std::size_t>(got);
  next_ = 0;
  return got > 0;
}

void ConsoleInput::read_buffered_record(InputRecord& record) {
  std::size_t length = 0;
  bool truncated = false;
  // A CR is held back until the next byte shows whether it ends the line
  // (CR LF) or is a character of the record; it may be the last byte of
  // one buffer fill and its LF the first of the next.
  bool held_cr = false;
  auto store = [&](char c) {
    if (length < InputRecord::kCapacity) {
      record.data[length++] = c;
    } else {
      truncated = true;  // beyond the 1024th character: dropped
    }
  };
  for (;;) {
    if (next_ == fill_ && !fill_buffer()) {
      // Exhausted: a last line without LF is still a record.
      if (held_cr) store(kCarriageReturn);
      if (length == 0) end_of_file();
      break;
    }
    // The bytes up to the next LF, CR or end-of-file byte are characters of
    // the record: copied as one run.
    std::size_t end = next_;
    while (end < fill_ && buffer_[end] != kLineFeed && buffer_[end] != kCarriageReturn &&
           buffer_[end] != kEndOfFileByte) {
      ++end;
    }
    if (end > next_) {
      if (held_cr) store(kCarriageReturn);
      held_cr = false;
      const std::size_t run = end - next_;
      const std::size_t room = InputRecord::kCapacity - length;
      const std::size_t take = run < room ? run : room;
      std::memcpy(record.data + length, buffer_ + next_, take);
      length += take;
      if (take < run) truncated = true;  // beyond the 1024th character: dropped
      next_ = end;
      continue;
    }
    const char c = buffer_[next_];
    if (c == kEndOfFileByte) {
      // Stays unread, so that the next request meets it again.
      if (held_cr) store(kCarriageReturn);
      if (length == 0) end_of_file();
      break;
    }
    ++next_;
    if (c == kLineFeed) break;  // a held CR goes with it
    if (held_cr) store(kCarriageReturn);
    held_cr = c == kCarriageReturn;
    if (!held_cr) store(c);
  }
  // length ≤ kCapacity, so the zero byte fits.
  record.length = length;
  record.position = 0;
  record.data[length] = '\0';
  if (truncated) condition_ = status_text::kRecordTruncated;
}

}  // namespace fpshow
