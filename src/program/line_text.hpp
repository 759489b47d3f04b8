// SPDX-License-Identifier: MIT
#pragma once
// One output line of the line formats, composed in a fixed area and handed
// to standard output. A line of any length is written whole: when the area
// fills, what it holds goes to the stream and composing goes on, so an
// input of any size (an operand may be the whole argument) only makes more
// pieces. Most lines fit, and a terminal then gets each in one request.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/text_copy.hpp"

namespace fpshow {

class LineText {
 public:
  // Room for every field of a value with a short input; larger lines are
  // written in pieces of this size.
  static constexpr std::size_t kCapacity = 2048;

  // Starts a line; what a line abandoned by a failure left is given up.
  void clear() noexcept { length_ = 0; }
  // Each may hand the area to standard output: a write failure goes to the
  // failure entry and does not return.
  void append(std::string_view text) {
    const std::size_t size = text.size();
    if (size > kCapacity - length_) return append_in_pieces(text);
    // The short texts without a call; the digits and longer texts, which
    // measure faster so, by the C library.
    if (size <= 16) {
      copy_text(data_ + length_, text.data(), size);
    } else {
      std::memcpy(data_ + length_, text.data(), size);
    }
    length_ += size;
  }
  void append(char c) {
    if (length_ == kCapacity) hand_on();
    data_[length_++] = c;
  }
  // The first `size` characters of a block of kBlock: the whole block is
  // copied where there is room for it, a copy of fixed size.
  template <std::size_t kBlock>
  void append_block(const char (&block)[kBlock], std::size_t size) {
    if (kCapacity - length_ < kBlock) return append(std::string_view(block, size));
    std::memcpy(data_ + length_, block, kBlock);
    length_ += size;
  }
  void append_integer(std::int64_t value);
  // Appends what compose(at) writes at `at` and counts, kMost characters at
  // most: in place where the area has room for them, otherwise composed
  // apart and appended.
  template <std::size_t kMost, class Compose>
  void compose(Compose&& compose) {
    if (kCapacity - length_ >= kMost) {
      length_ += compose(data_ + length_);
      return;
    }
    char text[kMost];
    append({text, compose(text)});
  }
  // Ends the line with LF and writes what is left of it.
  void finish();

 private:
  // What integer_text may write.
  static constexpr std::size_t kIntegerRoom = 20;

  void hand_on();
  void append_in_pieces(std::string_view text);

  char data_[kCapacity] = {};
  std::size_t length_ = 0;
};

// The one line being composed: in the static data rather than on the
// stack, which a small stack limit may leave too little for.
LineText& composed_line() noexcept;

}  // namespace fpshow
