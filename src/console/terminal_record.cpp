// SPDX-License-Identifier: MIT
#include "console/terminal_record.hpp"

namespace fpshow {

RecordCondition cut_terminal_record(InputRecord& record, std::size_t count) noexcept {
  RecordCondition condition = RecordCondition::kTruncated;
  std::size_t length = 0;
  for (; length < count; ++length) {
    const char c = record.data[length];
    if (c == kLineFeed) {
      condition = RecordCondition::kNone;
      break;
    }
    if (c == kCarriageReturn) {
      if (length + 1 == count) break;  // last byte: truncated
      if (record.data[length + 1] == kLineFeed) {
        condition = RecordCondition::kNone;
        break;
      }
      continue;  // an ordinary character
    }
    if (c == kEndOfFileByte) {
      condition = RecordCondition::kEndOfFile;
      break;
    }
  }
  // length ≤ count ≤ kCapacity, so the zero byte fits.
  record.length = length;
  record.position = 0;
  record.data[length] = '\0';
  return condition;
}

}  // namespace fpshow
