// SPDX-License-Identifier: MIT
#pragma once
// The record buffer in which write_record composes one record: 1024 columns,
// the position, the record end and the stay-on-line flag.
#include <cstddef>
#include <limits>

namespace fpshow {

class RecordBuffer {
 public:
  static constexpr std::size_t kColumns = 1024;

  // All blank, position at column 1, record end 0, stay-on-line off.
  void begin() noexcept;

  // The `width` columns from the position, for a literal or field to fill;
  // failure kRecordTooLong when they would reach beyond column 1024. Nothing is
  // written or moved: commit() does that once they hold their text.
  bool fits(std::size_t width) const noexcept { return (position_ - 1) + width <= kColumns; }
  char* claim(std::size_t width) {
    if ((position_ - 1) + width > kColumns) report_too_long();
    const std::size_t end = (position_ - 1) + width;
    if (end > dirty_) dirty_ = end;
    return columns_ + (position_ - 1);
  }
  void commit(std::size_t width) noexcept {
    position_ += width;
    if (position_ - 1 > record_end_) record_end_ = position_ - 1;
  }

  // Moves the position right without writing; no bound applies until
  // something is written there.
  void skip(std::size_t columns) noexcept {
    position_ = columns >= kFarPosition - position_ ? kFarPosition : position_ + columns;
  }

  void stay_on_line() noexcept { stay_on_line_ = true; }

  // Columns 1 to the record end in one write to standard output, then CR LF
  // in a second write unless the record stays on its line.
  void write_out();

  std::size_t record_end() const noexcept { return record_end_; }

 private:
  // Skips only move the position, so it may pass the last column; it is held
  // at this bound, far beyond any column yet small enough that adding a width
  // of up to 2^16 cannot wrap. Every comparison with kColumns stays the same.
  static constexpr std::size_t kFarPosition = std::numeric_limits<std::size_t>::max() / 2;

  [[noreturn]] static void report_too_long();

  // Columns 1 to dirty_ may hold text; the rest are blank. begin() blanks
  // only those, so a record costs what it writes, not all 1024 columns. The
  // buffer starts unknown, hence all of it.
  char columns_[kColumns];
  std::size_t dirty_ = kColumns;
  std::size_t position_ = 1;    // column of the next character
  std::size_t record_end_ = 0;  // rightmost column written, 0 when none
  bool stay_on_line_ = false;
};

// The one record buffer of the program, in static storage.
RecordBuffer& record_buffer() noexcept;

}  // namespace fpshow
