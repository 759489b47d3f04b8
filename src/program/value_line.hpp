// SPDX-License-Identifier: MIT
#pragma once
// The line formats: one line per value read, its fields named. The field
// table below is the one list of them: TSV has a column for each field of
// the groups the run shows, in table order, empty where a line has no such
// field; a JSON line has a member for each field the line has, in the same
// order. A new field is a new entry in Field and kFieldColumns.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "program/analysis_texts.hpp"
#include "program/output_format.hpp"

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
  // A decoded word (--decode).
  kWord,            // the word, upper-case hexadecimal
  kLayout,          // "ieee", "pic" or "double"
  kClass,           // "normal", "subnormal", "zero", "infinity", "qnan", "snan"
  kSign,            // 0 or 1
  kBiasedExponent,  // the exponent field
  kExponent,        // the power of two it stands for (finite words)
  kFraction,        // the fraction field in binary digits
  kPayload,         // a NaN's fraction without its quiet bit
  kShortest,        // the shortest decimal that reads back as the value
  kExact,           // the value's exact decimal
  kAsIeee,          // the single's IEEE word
  kAsPic,           // and its PIC word
  kPicReading,      // "single", "zero" or "beyond_singles"
  // The explanation (--explain).
  kSingleSign,
  kSingleExponent,  // the single's exponent field
  kSinglePower,     // the power of two it stands for
  kSingleFraction,  // its 23 fraction bits
  kSingleExact,     // the exact decimals of the single and of Y
  kYExact,
  kError,          // single - Y, exact
  kRelativeError,  // (single - Y) / Y to six digits
  kUlpError,       // (single - Y) in units of the single's last place, exact
  kBelow,          // the neighbouring singles' words
  kAbove,
  kYWord,      // the IEEE double word of Y
  kIeeeBytes,  // the bytes of the words in memory order, as C initializers
  kPicBytes,
  kYBytes,
  kExponentAbove,  // 1 when E is one above floor(log2 |Y|)
  kNearestSingle,  // the single nearest to the typed text
  kCount
};

// kPlain: a text the program composes of letters, digits and '-' alone,
// which no format escapes, so it is written as it is.
enum class FieldKind : unsigned char { kNumber, kText, kPlain };

// Which runs have the field as a TSV column.
enum FieldGroup : unsigned char {
  kBaseFields = 1,
  kDecodeFields = 2,
  kExplainFields = 4,
};

struct FieldColumn {
  const char* name;
  FieldKind kind;
  FieldGroup group = kBaseFields;
};

inline constexpr FieldColumn kFieldColumns[] = {
    {"type", FieldKind::kPlain},
    {"line", FieldKind::kNumber},
    {"input", FieldKind::kText},
    {"e", FieldKind::kNumber},
    {"digits", FieldKind::kPlain},
    {"ieee", FieldKind::kPlain},
    {"pic", FieldKind::kPlain},
    {"label", FieldKind::kPlain},
    {"message", FieldKind::kText},
    {"word", FieldKind::kText, kDecodeFields},
    {"layout", FieldKind::kText, kDecodeFields},
    {"class", FieldKind::kText, kDecodeFields},
    {"sign", FieldKind::kNumber, kDecodeFields},
    {"biased_exponent", FieldKind::kNumber, kDecodeFields},
    {"exponent", FieldKind::kNumber, kDecodeFields},
    {"fraction", FieldKind::kText, kDecodeFields},
    {"payload", FieldKind::kNumber, kDecodeFields},
    {"shortest", FieldKind::kText, kDecodeFields},
    {"exact", FieldKind::kText, kDecodeFields},
    {"as_ieee", FieldKind::kText, kDecodeFields},
    {"as_pic", FieldKind::kText, kDecodeFields},
    {"pic_reading", FieldKind::kText, kDecodeFields},
    {"single_sign", FieldKind::kNumber, kExplainFields},
    {"single_exponent", FieldKind::kNumber, kExplainFields},
    {"single_power", FieldKind::kNumber, kExplainFields},
    {"single_fraction", FieldKind::kText, kExplainFields},
    {"single_exact", FieldKind::kText, kExplainFields},
    {"y_exact", FieldKind::kText, kExplainFields},
    {"error", FieldKind::kText, kExplainFields},
    {"relative_error", FieldKind::kText, kExplainFields},
    {"ulp_error", FieldKind::kText, kExplainFields},
    {"below", FieldKind::kText, kExplainFields},
    {"above", FieldKind::kText, kExplainFields},
    {"y_word", FieldKind::kText, kExplainFields},
    {"ieee_bytes", FieldKind::kText, kExplainFields},
    {"pic_bytes", FieldKind::kText, kExplainFields},
    {"y_bytes", FieldKind::kText, kExplainFields},
    {"exponent_above", FieldKind::kNumber, kExplainFields},
    {"nearest_single", FieldKind::kText, kExplainFields},
};
static_assert(std::size(kFieldColumns) == static_cast<std::size_t>(Field::kCount));

// The fields of one line; a field not set is absent. Texts are not copied:
// they must outlive the writing of the line.
class FieldLine {
 public:
  void set_text(Field field, std::string_view text) noexcept;
  void set_number(Field field, std::int64_t number) noexcept;

  // Starts the line afresh with the fields of a value shown, of a value
  // shown without the dialogue's analysis (a decoded word it cannot
  // analyse), or of a value that failed.
  void start_value(std::uint64_t line, std::string_view input, const AnalysisTexts& value) noexcept;
  void start_unanalysed_value(std::uint64_t line, std::string_view input) noexcept;
  void start_failure(std::uint64_t line, std::string_view input, std::string_view label,
                     std::string_view message) noexcept;

  struct Entry {
    std::string_view text;
    std::int64_t number = 0;
  };
  // Whether the field has been set since the line was started; only then
  // does its entry hold its value.
  bool has(Field field) const noexcept {
    return ((present_ >> static_cast<unsigned>(field)) & 1u) != 0;
  }
  const Entry& operator[](Field field) const noexcept {
    return entries_[static_cast<std::size_t>(field)];
  }

 private:
  void mark(Field field) noexcept { present_ |= std::uint64_t{1} << static_cast<unsigned>(field); }

  // One bit a field, so that starting a line clears one word, not every
  // entry.
  static_assert(static_cast<unsigned>(Field::kCount) <= 64);
  std::uint64_t present_ = 0;
  Entry entries_[static_cast<std::size_t>(Field::kCount)];
};

// The header line of the TSV format (nothing for the others), and one line
// of fields in the format; `groups` are the FieldGroup bits of the TSV
// columns. Each is one write to standard output; failures go to the
// failure entry and do not return.
void write_header_line(OutputFormat format, unsigned groups = kBaseFields);
void write_field_line(OutputFormat format, const FieldLine& line, unsigned groups = kBaseFields);

}  // namespace fpshow
