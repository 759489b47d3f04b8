// SPDX-License-Identifier: MIT
#pragma once
// What convert_decimal makes of a field, in one comparable value: the
// verdict and the result's 64 bits.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

#include "numeric/convert_decimal.hpp"

namespace fpshow::testing {

struct DecimalOutcome {
  enum Kind : std::uint8_t { kValue, kMalformed, kOutOfRange, kOverflow } kind;
  std::uint64_t bits = 0;  // the double's pattern, for kValue only

  static constexpr DecimalOutcome value(std::uint64_t bits) { return {kValue, bits}; }
  friend bool operator==(const DecimalOutcome&, const DecimalOutcome&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const DecimalOutcome& o) {
  switch (o.kind) {
    case DecimalOutcome::kValue: {
      const auto flags = os.flags();
      os << "value 0x" << std::hex << std::uppercase << o.bits;
      os.flags(flags);
      return os;
    }
    case DecimalOutcome::kMalformed:
      return os << "malformed";
    case DecimalOutcome::kOutOfRange:
      return os << "out of range";
    case DecimalOutcome::kOverflow:
      return os << "overflow";
  }
  return os << "?";
}

inline constexpr DecimalOutcome kMalformed{DecimalOutcome::kMalformed};
inline constexpr DecimalOutcome kOutOfRange{DecimalOutcome::kOutOfRange};
inline constexpr DecimalOutcome kOverflow{DecimalOutcome::kOverflow};

// Converts the field from a heap block of exactly its size, so that a read
// beyond it is caught under ASan.
inline DecimalOutcome convert_field(std::string_view field, bool range_test = true) {
  const std::unique_ptr<char[]> block(new char[field.size()]);
  if (!field.empty()) std::memcpy(block.get(), field.data(), field.size());
  const DecimalResult result = convert_decimal(block.get(), field.size(), range_test);
  switch (result.verdict) {
    case DecimalVerdict::kValue:
      return DecimalOutcome::value(std::bit_cast<std::uint64_t>(result.value));
    case DecimalVerdict::kMalformed:
      return kMalformed;
    case DecimalVerdict::kOutOfRange:
      return kOutOfRange;
    case DecimalVerdict::kOverflow:
      return kOverflow;
  }
  return kMalformed;
}

}  // namespace fpshow::testing
