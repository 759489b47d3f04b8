// SPDX-License-Identifier: MIT
#pragma once
// One record of the console input: up to 1024 characters of one byte each
// and the scan position within them.
#include <cstddef>

namespace fpshow {

struct InputRecord {
  // The record length of the console unit.
  static constexpr std::size_t kCapacity = 1024;

  // data[length] is always a zero byte, so looking one position past the
  // last character finds neither a digit, a letter nor an asterisk.
  char data[kCapacity + 1];
  std::size_t length;    // 0 to kCapacity
  std::size_t position;  // 0 to length
};

}  // namespace fpshow
