// SPDX-License-Identifier: MIT
#include "failure/failure_label.hpp"

#include <array>

namespace fpshow {
namespace {

// Class letters indexed by the class byte; classes 0 to 43 exist, and those
// left out here have no letters.
constexpr int kFailureClassCount = 44;

struct ClassLetters {
  char letters[2];
};

constexpr std::array<ClassLetters, kFailureClassCount> make_class_table() {
  std::array<ClassLetters, kFailureClassCount> table{};
  for (auto& entry : table) entry = ClassLetters{{' ', ' '}};
  table[0x06] = {{'C', 'P'}};
  table[0x0F] = {{'E', 'X'}};
  table[0x11] = {{'F', 'M'}};
  table[0x17] = {{'I', 'O'}};
  table[0x18] = {{'K', 'O'}};
  table[0x19] = {{'L', 'I'}};
  table[0x1B] = {{'M', 'O'}};
  table[0x1C] = {{'P', 'C'}};
  table[0x24] = {{'S', 'S'}};
  table[0x26] = {{'S', 'V'}};
  table[0x2B] = {{'M', 'S'}};
  return table;
}

constexpr auto kClassTable = make_class_table();
constexpr ClassLetters kNoLetters{{' ', ' '}};

}  // namespace

void format_failure_label(FailureCode code, char* out) {
  const std::uint8_t failure_class = code.failure_class();
  const ClassLetters& entry =
      failure_class < kFailureClassCount ? kClassTable[failure_class] : kNoLetters;
  const int shown = code.number() + 1;
  out[0] = entry.letters[0];
  out[1] = entry.letters[1];
  out[2] = '-';
  // The tens digit is not limited to 0..9: numbers above 98 show the
  // character that follows '9', exactly as the label rule computes it.
  out[3] = static_cast<char>('0' + shown / 10);
  out[4] = static_cast<char>('0' + shown % 10);
}

}  // namespace fpshow
