// SPDX-License-Identifier: MIT
#pragma once
// Cutting the bytes of one terminal read into a record. Pure, so that the
// rules can be checked without a terminal.
#include <cstddef>
#include <cstdint>

#include "console/input_record.hpp"

namespace fpshow {

inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr char kEndOfFileByte = '\x1A';  // Ctrl-Z

enum class RecordCondition : std::uint8_t {
  kNone,
  kTruncated,  // the record ends without its line end; no failure
  kEndOfFile,
};

// record.data[0..count) holds the bytes of one read (count ≥ 1, at most the
// record's capacity). The record becomes its first line: CR LF or LF end it
// and are dropped; a CR as the last byte ends it; any other CR is an
// ordinary character; Ctrl-Z ends it as the end of the input, whatever
// stands before it. Bytes without any of these are the record whole.
// Sets length and position 0 and puts the zero byte after the last character.
RecordCondition cut_terminal_record(InputRecord& record, std::size_t count) noexcept;

}  // namespace fpshow
