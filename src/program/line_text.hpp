// SPDX-License-Identifier: MIT
#pragma once
// One output line composed in a fixed area, then written in one piece.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fpshow {

class LineText {
 public:
  // Room for every field of a value with a 1024-byte input text escaped at
  // six bytes a byte; text beyond it is cut.
  static constexpr std::size_t kCapacity = 16384;

  void clear() noexcept { length_ = 0; }
  void append(std::string_view text) noexcept;
  void append(char c) noexcept {
    if (length_ < kCapacity) data_[length_++] = c;
  }
  void append_integer(std::int64_t value) noexcept;

  std::string_view text() const noexcept { return {data_, length_}; }

 private:
  char data_[kCapacity];
  std::size_t length_ = 0;
};

}  // namespace fpshow
