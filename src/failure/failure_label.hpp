#pragma once
// The shown form of a failure code: two class letters, a hyphen and the
// number plus one in two digits (0x1708 is IO-09).
#include <cstdint>

#include "failure/failure_code.hpp"

namespace fpshow {

struct FailureClass {
  char letters[2];        // two blanks for a class without messages
  std::uint8_t messages;  // how many failure numbers the class has
};

inline constexpr int kFailureClassCount = 44;

// The class table, indexed by the class byte (0 to 43).
const FailureClass& failure_class_entry(std::uint8_t failure_class);

inline constexpr int kFailureLabelLength = 5;

// Writes the five characters of the label to out (no terminator).
void format_failure_label(FailureCode code, char* out);

}  // namespace fpshow
