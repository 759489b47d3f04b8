#include "failure/failure_label.hpp"

#include <array>

namespace fpshow {
namespace {

constexpr std::array<FailureClass, kFailureClassCount> make_class_table() {
  std::array<FailureClass, kFailureClassCount> table{};
  for (auto& entry : table) entry = FailureClass{{' ', ' '}, 0};
  table[0x06] = {{'C', 'P'}, 1};
  table[0x0F] = {{'E', 'X'}, 3};
  table[0x11] = {{'F', 'M'}, 22};
  table[0x17] = {{'I', 'O'}, 38};
  table[0x18] = {{'K', 'O'}, 6};
  table[0x19] = {{'L', 'I'}, 9};
  table[0x1B] = {{'M', 'O'}, 5};
  table[0x1C] = {{'P', 'C'}, 4};
  table[0x24] = {{'S', 'S'}, 4};
  table[0x26] = {{'S', 'V'}, 9};
  table[0x2B] = {{'M', 'S'}, 218};
  return table;
}

constexpr auto kClassTable = make_class_table();
constexpr FailureClass kUnknownClass{{' ', ' '}, 0};

}  // namespace

const FailureClass& failure_class_entry(std::uint8_t failure_class) {
  return failure_class < kFailureClassCount ? kClassTable[failure_class] : kUnknownClass;
}

void format_failure_label(FailureCode code, char* out) {
  const FailureClass& entry = failure_class_entry(code.failure_class());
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
