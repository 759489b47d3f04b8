// SPDX-License-Identifier: MIT
#include "console/console_input.hpp"

#include <array>
#include <cstring>

#include "console/console_output.hpp"
#include "console/terminal_record.hpp"
#include "failure/failure_code.hpp"
#include "failure/failure_outcome.hpp"
#include "failure/failure_system.hpp"
#include "failure/report_failure.hpp"
#include "failure/statement.hpp"
#include "platform/system_io.hpp"

namespace fpshow {

void ConsoleInput::reset(int fd) noexcept {
  fd_ = fd;
  set_up_ = false;
  buffered_ = false;
  end_of_file_ = false;
  inside_value_ = false;
  condition_ = nullptr;
  stopped_by_break_ = false;
  fill_ = 0;
  next_ = 0;
  text_ = nullptr;
  text_left_ = 0;
  line_number_ = 0;
}

void ConsoleInput::reset_to_text(const char* text, std::size_t size) noexcept {
  reset(-1);
  set_up_ = true;
  buffered_ = true;
  text_ = text;
  text_left_ = size;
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
  if (inside_value_) note_end_inside_value();
  report_failure(failures::kStreamCondition, status_text::kEndOfFile);
}

void ConsoleInput::read_record(InputRecord& record, bool inside_value) {
  condition_ = nullptr;
  stopped_by_break_ = false;
  inside_value_ = inside_value;
  set_up();
  // Once the end has been met the input is not read again.
  if (end_of_file_) end_of_file();
  if (buffered_) {
    read_buffered_record(record);
  } else {
    read_terminal_record(record);
  }
  ++line_number_;
}

void ConsoleInput::stop_for_break() {
  stopped_by_break_ = true;
  end_statement_for_break();
}

void ConsoleInput::read_terminal_record(InputRecord& record) {
  // The person at the terminal sees everything written so far before typing,
  // even when standard output is buffered (a pipe into tee).
  standard_output().flush();
  const char* error_text = nullptr;
  const long got =
      read_request(fd_, record.data, InputRecord::kCapacity, &error_text, break_pending);
  if (got == kReadStopped) stop_for_break();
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
  // Taken, should the request fail or be stopped.
  fill_ = 0;
  next_ = 0;
  buffer_[0] = kLineFeed;
  std::size_t got;
  if (text_ != nullptr) {
    got = text_left_ < request_size_ ? text_left_ : request_size_;
    std::memcpy(buffer_, text_, got);
    text_ += got;
    text_left_ -= got;
  } else {
    // The output requests that records have completed go first, as they
    // were made; with large requests, everything when the read may wait.
    standard_output().send_before_read([this] { return !input_ready(fd_); });
    const char* error_text = nullptr;
    const long result = read_request(fd_, buffer_, request_size_, &error_text, break_pending);
    if (result == kReadStopped) stop_for_break();
    if (result < 0) report_failure(failures::kStreamCondition, error_text);
    got = static_cast<std::size_t>(result);
  }
  fill_ = got;
  buffer_[fill_] = kLineFeed;
  return got > 0;
}

namespace {

// The characters of one record as they are cut from the buffer: the first
// kCapacity are kept, the rest dropped and noted.
class RecordFill {
 public:
  explicit RecordFill(InputRecord& record) noexcept : record_(record) {}

  void store(char c) noexcept { store_run(&c, 1); }
  void store_run(const char* data, std::size_t size) noexcept {
    const std::size_t room = InputRecord::kCapacity - length_;
    const std::size_t take = size < room ? size : room;
    std::memcpy(record_.data + length_, data, take);
    length_ += take;
    if (take < size) truncated_ = true;
  }
  bool empty() const noexcept { return length_ == 0; }
  bool truncated() const noexcept { return truncated_; }

  // length ≤ kCapacity, so the zero byte fits.
  void finish() noexcept {
    record_.length = length_;
    record_.position = 0;
    record_.data[length_] = '\0';
  }

 private:
  InputRecord& record_;
  std::size_t length_ = 0;
  bool truncated_ = false;
};

}  // namespace

namespace {

// LF, CR and the end-of-file byte: the bytes that end a run of characters.
constexpr std::array<bool, 256> kEndsRun = [] {
  std::array<bool, 256> ends{};
  for (const char c : {kLineFeed, kCarriageReturn, kEndOfFileByte}) {
    ends[static_cast<unsigned char>(c)] = true;
  }
  return ends;
}();

}  // namespace

// Stops at fill_ at the latest, on the LF placed there.
std::size_t ConsoleInput::end_of_character_run() const noexcept {
  std::size_t end = next_;
  while (!kEndsRun[static_cast<unsigned char>(buffer_[end])]) ++end;
  return end;
}

void ConsoleInput::read_buffered_record(InputRecord& record) {
  RecordFill fill(record);
  // A CR is held back until the next byte shows whether it ends the line
  // (CR LF) or is a character of the record; it may be the last byte of
  // one buffer fill and its LF the first of the next.
  bool held_cr = false;
  for (;;) {
    // The end of the input, or an end-of-file byte, which stays unread so
    // that the next request meets it again: a last line without LF is
    // still a record.
    const bool exhausted = next_ == fill_ && !fill_buffer();
    if (exhausted || buffer_[next_] == kEndOfFileByte) {
      if (held_cr) fill.store(kCarriageReturn);
      if (fill.empty()) end_of_file();
      break;
    }
    // The bytes up to the next LF, CR or end-of-file byte are characters of
    // the record: copied as one run.
    const std::size_t end = end_of_character_run();
    if (end > next_) {
      if (held_cr) fill.store(kCarriageReturn);
      held_cr = false;
      fill.store_run(buffer_ + next_, end - next_);
      next_ = end;
      continue;
    }
    // buffer_[next_] is LF or CR.
    if (buffer_[next_++] == kLineFeed) break;  // a held CR goes with it
    if (held_cr) fill.store(kCarriageReturn);
    held_cr = true;
  }
  fill.finish();
  if (fill.truncated()) condition_ = status_text::kRecordTruncated;
}

}  // namespace fpshow
