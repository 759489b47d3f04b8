// SPDX-License-Identifier: MIT
#pragma once
// Failure codes: 16 bits, the class in the high byte and the number within
// the class, counted from 0, in the low byte (0x1708 is class 0x17, number 8).
#include <cstdint>

#include "platform/system_io.hpp"

namespace fpshow {

struct FailureCode {
  std::uint16_t value;

  constexpr std::uint8_t failure_class() const { return static_cast<std::uint8_t>(value >> 8); }
  constexpr std::uint8_t number() const { return static_cast<std::uint8_t>(value & 0xFFu); }
  friend constexpr bool operator==(FailureCode, FailureCode) = default;
};

namespace failures {
// clang-format off
// Met by the dialogue.
inline constexpr FailureCode kMalformedValue{0x1706};   // IO-07 a value that cannot be read
inline constexpr FailureCode kStreamCondition{0x1708};  // IO-09 end of file, failed read or write; takes a status text
inline constexpr FailureCode kWrongValueKind{0x170A};   // IO-11 logical, character or complex constant
inline constexpr FailureCode kOutOfRange{0x1725};       // IO-38 number outside the double range
inline constexpr FailureCode kOverflow{0x1801};         // KO-02 floating-point overflow
inline constexpr FailureCode kBreak{0x1804};            // KO-05 break request during a statement
inline constexpr FailureCode kLogOfZero{0x1903};        // LI-04 logarithm of zero

// Met by the runs other than the dialogue, where a value that holds nothing
// to show is no repeat of the one before.
inline constexpr FailureCode kNoNumber{0x1707};         // IO-08 a null value, a slash or nothing
inline constexpr FailureCode kMalformedWord{0x170B};    // IO-12 no word to decode; takes what is wrong

// Named by the record editor and the arithmetic rules, not met by the dialogue.
inline constexpr FailureCode kPowerOfZeroBase{0x0F00};      // EX-01
inline constexpr FailureCode kPowerOfNegativeBase{0x0F01};  // EX-02
inline constexpr FailureCode kLayoutWithoutField{0x1112};   // FM-19
inline constexpr FailureCode kOutputInProgress{0x1701};     // IO-02
inline constexpr FailureCode kRealInIntegerField{0x1709};   // IO-10
inline constexpr FailureCode kRecordTooLong{0x171A};        // IO-27
inline constexpr FailureCode kDivisionByZero{0x1800};       // KO-01
inline constexpr FailureCode kDivideError{0x1803};          // KO-04
inline constexpr FailureCode kLogOfNegative{0x1900};        // LI-01
inline constexpr FailureCode kSqrtOfNegative{0x1902};       // LI-03
// clang-format on
}  // namespace failures

// Status texts carried by kStreamCondition besides the system's own error texts.
namespace status_text {
inline constexpr const char* kDiskFull = kDiskFullText;
inline constexpr const char* kEndOfFile = "end of file";
inline constexpr const char* kRecordTruncated = "record truncated";
}  // namespace status_text

}  // namespace fpshow
