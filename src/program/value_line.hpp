// SPDX-License-Identifier: MIT
#pragma once
// The line formats: one line per value read, its fields named. The field
// table below is the one list of them: TSV has a column for each, in table
// order, empty where a line has no such field; a JSON line has a member for
// each field the line has, in the same order. A new field is a new entry
// in Field and kFieldSpecs.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "program/output_format.hpp"
#include "program/value_analysis.hpp"

namespace fpshow {

enum class Field : unsigned char {
  kType,     // "value" or "error"
  kLine,     // the input line number, or the operand's position
  kInput,    // the text of that line, or the operand
  kE,        // the binary exponent E
  kDigits,   // B(1) to B(32): 32 characters 0 and 1
  kIeee,     // the IEEE word: 8 upper-case hexadecimal digits
  kPic,      // the PIC word, likewise
  kLabel,    // an error's label, "IO-07"
  kMessage,  // an error's message
  kCount
};

enum class FieldKind : unsigned char { kNumber, kText };

struct FieldSpec {
  const char* name;
  FieldKind kind;
};

inline constexpr FieldSpec kFieldSpecs[] = {
    {"type", FieldKind::kText}, {"line", FieldKind::kNumber}, {"input", FieldKind::kText},
    {"e", FieldKind::kNumber},  {"digits", FieldKind::kText}, {"ieee", FieldKind::kText},
    {"pic", FieldKind::kText},  {"label", FieldKind::kText},  {"message", FieldKind::kText},
};
static_assert(std::size(kFieldSpecs) == static_cast<std::size_t>(Field::kCount));

// The fields of one line; a field not set is absent. Texts are not copied:
// they must outlive the writing of the line.
class FieldLine {
 public:
  void set_text(Field field, std::string_view text) noexcept;
  void set_number(Field field, std::int64_t number) noexcept;

  // The fields of a value shown, and of a value that failed.
  static FieldLine for_value(std::uint64_t line, std::string_view input,
                             const AnalysedValue& value) noexcept;
  static FieldLine for_failure(std::uint64_t line, std::string_view input, std::string_view label,
                               std::string_view message) noexcept;

  struct Entry {
    bool present = false;
    std::string_view text;
    std::int64_t number = 0;
  };
  const Entry& operator[](Field field) const noexcept {
    return entries_[static_cast<std::size_t>(field)];
  }

 private:
  Entry entries_[static_cast<std::size_t>(Field::kCount)];
};

// The header line of the TSV format (nothing for the others), and one line
// of fields in the format. Each is one write to standard output; failures
// go to the failure entry and do not return.
void write_header_line(OutputFormat format);
void write_field_line(OutputFormat format, const FieldLine& line);

}  // namespace fpshow
