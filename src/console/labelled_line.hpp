// SPDX-License-Identifier: MIT
#pragma once
// A line of the inspection records: a blank, an upper-case label in the
// twelve columns that "IEEE FORMAT:" takes, a blank, the text and CR LF, so
// that the texts line up with the words of the IEEE and PIC records.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/console_output.hpp"
#include "console/text_copy.hpp"
#include "numeric/digit_texts.hpp"

namespace fpshow {

// The label with its colon: 12 characters at most. Texts longer than the
// record, 1024 columns, are cut there.
inline constexpr std::size_t kLabelColumns = 12;
inline constexpr std::size_t kRecordColumns = 1024;
// Where the text begins, counted from 0.
inline constexpr std::size_t kTextColumn = 2 + kLabelColumns;

// The columns before the text, as the line begins: a blank, the label cut
// to kLabelColumns, blanks up to kTextColumn and two more, so that it is
// copied as one block of fixed size whose last two bytes the text or the
// line end overwrite.
struct LineLabel {
  char columns[kTextColumn + 2];

  // Blank: no label.
  constexpr LineLabel() noexcept : LineLabel(std::string_view{}) {}
  constexpr explicit LineLabel(std::string_view label) noexcept : columns{} {
    for (char& c : columns) c = ' ';
    const std::size_t size = label.size() < kLabelColumns ? label.size() : kLabelColumns;
    for (std::size_t i = 0; i < size; ++i) columns[1 + i] = label[i];
  }
  template <std::size_t N>
  consteval LineLabel(const char (&label)[N]) noexcept
      : LineLabel(std::string_view(label, N - 1)) {}
};

// One labelled line, composed where it is written: in the output stream's
// buffer when that has room for a whole record, otherwise in an area of its
// own. Either way it reaches standard output as one write of the line.
class LabelledLine {
 public:
  explicit LabelledLine(const LineLabel& label) noexcept {
    char* const room = standard_output().room_for(kLineSize);
    in_stream_ = room != nullptr;
    line_ = in_stream_ ? room : own_;
    std::memcpy(line_, label.columns, sizeof label.columns);
    at_ = line_ + kTextColumn;
    end_ = line_ + kRecordColumns;
  }
  LabelledLine(const LabelledLine&) = delete;
  LabelledLine& operator=(const LabelledLine&) = delete;

  // Appends text; what passes the record's last column is cut.
  LabelledLine& operator<<(std::string_view text) noexcept {
    const std::size_t room = static_cast<std::size_t>(end_ - at_);
    const std::size_t take = text.size() < room ? text.size() : room;
    copy_text(at_, text.data(), take);
    at_ += take;
    return *this;
  }
  LabelledLine& operator<<(std::int64_t value) noexcept {
    return compose<20>([value](char* at) noexcept { return integer_text(at, value); });
  }

  // Where `size` characters may be written at the end of the text, then
  // taken by advance(size); null when the record has fewer columns left.
  char* reserve(std::size_t size) noexcept {
    return static_cast<std::size_t>(end_ - at_) >= size ? at_ : nullptr;
  }
  void advance(std::size_t size) noexcept { at_ += size; }
  // Appends what compose(at) writes at `at` and counts, kMost characters at
  // most: in place when the record has room for them, otherwise composed
  // apart and cut as operator<< cuts.
  template <std::size_t kMost, class Compose>
  LabelledLine& compose(Compose&& compose) noexcept {
    if (char* const at = reserve(kMost)) {
      advance(compose(at));
      return *this;
    }
    char text[kMost];
    return *this << std::string_view(text, compose(text));
  }

  // Ends the line with CR LF and hands it to standard output. Failures go to
  // the failure entry and do not return.
  void write() {
    at_[0] = '\r';
    at_[1] = '\n';
    const std::size_t size = static_cast<std::size_t>(at_ + 2 - line_);
    if (in_stream_) {
      standard_output().take_composed(size);
    } else {
      write_own(size);
    }
  }

 private:
  static constexpr std::size_t kLineSize = kRecordColumns + 2;  // with CR LF

  [[gnu::noinline]] void write_own(std::size_t size);

  char* line_;
  char* at_;
  char* end_;  // past the record's last column
  bool in_stream_;
  char own_[kLineSize];
};

// A whole line of one text.
inline void write_labelled_line(const LineLabel& label, std::string_view text) {
  LabelledLine line(label);
  line << text;
  line.write();
}

}  // namespace fpshow
