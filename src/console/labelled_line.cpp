// SPDX-License-Identifier: MIT
#include "console/labelled_line.hpp"

#include <algorithm>
#include <cstring>

#include "console/console_output.hpp"

namespace fpshow {
namespace {

// Lays label and text over a blanked prefix in a local array, cutting each to its columns, then
// hands the finished line to the shared stream.
constexpr std::size_t kRecordColumns = 1024;
constexpr std::size_t kTextColumn = 2 + kLabelColumns;  // counted from 0

}  // namespace

void write_labelled_line(std::string_view label, std::string_view text) {
  char line[kRecordColumns + 2];
  label = label.substr(0, kLabelColumns);
  std::memset(line, ' ', kTextColumn);
  std::memcpy(line + 1, label.data(), label.size());
  // At most 1024 - 14 = 1010 characters, so CR LF still fits in the array's two extra bytes.
  const std::size_t length = std::min(text.size(), kRecordColumns - kTextColumn);
  std::memcpy(line + kTextColumn, text.data(), length);
  std::size_t end = kTextColumn + length;
  line[end++] = '\r';
  line[end++] = '\n';
  standard_output().write(line, end);
}

}  // namespace fpshow
