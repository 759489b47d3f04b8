#pragma once
// The record buffer in which write_record composes one record: 1024 columns,
// the position, the record end and the stay-on-line flag.
#include <cstddef>

namespace fpshow {

class RecordBuffer {
 public:
  static constexpr std::size_t kColumns = 1024;

  // All blank, position at column 1, record end 0, stay-on-line off.
  void begin() noexcept;

  // The `width` columns from the position, for a literal or field to fill;
  // failure 0x171A when they would reach beyond column 1024. Nothing is
  // written or moved: commit() does that once they hold their text.
  char* claim(std::size_t width);
  void commit(std::size_t width) noexcept;

  // Moves the position right without writing; no bound applies until
  // something is written there.
  void skip(std::size_t columns) noexcept;

  void stay_on_line() noexcept { stay_on_line_ = true; }

  // Columns 1 to the record end in one write to standard output, then CR LF
  // in a second write unless the record stays on its line.
  void write_out();

  std::size_t record_end() const noexcept { return record_end_; }

 private:
  char columns_[kColumns];
  std::size_t position_ = 1;    // column of the next character
  std::size_t record_end_ = 0;  // rightmost column written, 0 when none
  bool stay_on_line_ = false;
};

// The one record buffer of the program, in static storage.
RecordBuffer& record_buffer() noexcept;

}  // namespace fpshow
