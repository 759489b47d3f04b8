// SPDX-License-Identifier: MIT
#pragma once
// The line formats: one line per value read, its fields named. The field
// table below is the one list of them: TSV has a column for each field of
// the groups the run shows, in table order, empty where a line has no such
// field; a JSON line has a member for each field the line has, in the same
// order. A new field is a new entry in Field and kFieldColumns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "numeric/word_layouts.hpp"
#include "program/analysis_texts.hpp"
#include "program/output_format.hpp"
#include "program/value_options.hpp"

namespace fpshow {

enum class Field : unsigned char {
  kType,        // "value" or "error"
  kLine,        // the input line number, or the operand's position
  kInput,       // the text of that line, or the operand
  kInputBytes,  // the same bytes, shown in hexadecimal where they are not UTF-8
  kE,           // the binary exponent E
  kDigits,      // B(1) to B(32): 32 characters 0 and 1
  kIeee,        // the IEEE word: 8 upper-case hexadecimal digits
  kPic,         // the PIC word, likewise
  kLabel,       // an error's label, "IO-07"
  kMessage,     // an error's message
  // A decoded word (--decode).
  kWord,            // the word, upper-case hexadecimal
  kLayout,          // its layout's name
  kClass,           // "normal", "subnormal", "zero", "infinity", "qnan", "snan"
  kSign,            // 0 or 1
  kBiasedExponent,  // the exponent field
  kExponent,        // the power of two it stands for (finite words)
  kFraction,        // the fraction field in binary digits
  kPayload,         // a NaN's fraction without its quiet bit, hexadecimal
  kShortest,        // the shortest decimal that reads back as the value
  kExact,           // the value's exact decimal
  kAsSingle,        // the single's IEEE word
  kAsPic,           // and its PIC word
  kPicReading,      // "single", "zero" or "beyond_singles" (also --explain)
  // The explanation (--explain): the single's fields and values, then Y's.
  kSingleSign,
  kSingleBiasedExponent,
  kSingleExponent,  // the power of two the field stands for
  kSingleFraction,  // its 23 fraction bits
  kSingleExact,     // the exact decimals of the single and of Y
  kYExact,
  kSingleError,          // single - Y, exact
  kSingleRelativeError,  // (single - Y) / Y to six digits
  kSingleUlpError,       // (single - Y) in units of the single's last place, exact
  kSingleBelow,          // the neighbouring singles' words
  kSingleAbove,
  kYWord,      // the IEEE double word of Y
  kIeeeBytes,  // the bytes of the words in memory order, as arrays of numbers
  kPicBytes,
  kYBytes,
  kExponentAbove,  // 1 when E is one above floor(log2 |Y|)
  kNearestSingle,  // the single nearest to the typed text
  // The words of --layout, upper-case hexadecimal; absent where the layout
  // has no word for Y.
  kHalf,
  kBfloat16,
  kDouble,
  kIeee24,
  kPic24,
  // With --layout and --explain: the C99 hexadecimal literals of the single
  // and of Y, then for each layout its exact value, error, neighbours and
  // bytes.
  kSingleC99,
  kYC99,
#define FPSHOW_LAYOUT_EXPLAIN_FIELDS(name)                                                   \
  k##name##Exact, k##name##Error, k##name##RelativeError, k##name##UlpError, k##name##Below, \
      k##name##Above, k##name##Bytes
  FPSHOW_LAYOUT_EXPLAIN_FIELDS(Half),
  FPSHOW_LAYOUT_EXPLAIN_FIELDS(Bfloat16),
  FPSHOW_LAYOUT_EXPLAIN_FIELDS(Double),
  FPSHOW_LAYOUT_EXPLAIN_FIELDS(Ieee24),
  FPSHOW_LAYOUT_EXPLAIN_FIELDS(Pic24),
#undef FPSHOW_LAYOUT_EXPLAIN_FIELDS
  kCount
};

// The explanation fields of a layout follow one another in this order.
inline constexpr std::size_t kLayoutExplainFieldCount = 7;

// kPlain: a text the program composes of letters, digits and '-' alone,
// which no format escapes, so it is written as it is. kError: an exact
// decimal written as a JSON string, except an exact zero, "0", which is the
// number 0. kArray: a JSON array the program composed ("[205,204]"), written
// as it is in both formats. kHex: the bytes of the text field before it as
// upper-case hexadecimal digits, two a byte, written only where that text
// is not well-formed UTF-8 (JSON shows a replacement character for each
// such byte); never a TSV column, since TSV escapes such bytes. kBinary32
// and kHex32: the entry's number, a 32-bit word, in 32 binary digits or 8
// upper-case hexadecimal ones, composed where the line is.
enum class FieldKind : unsigned char {
  kNumber,
  kText,
  kPlain,
  kError,
  kArray,
  kHex,
  kBinary32,
  kHex32
};

// Which runs have the field as a TSV column: a run shows the groups of its
// options, a layout's explanation only with both --explain and the layout.
enum FieldGroup : std::uint16_t {
  kJsonOnlyFields = 0,  // never a TSV column: TSV holds such bytes escaped
  kBaseFields = 1,
  kDecodeFields = 2,
  kExplainFields = 4,
  kLayoutsExplainedFields = 8,  // --explain with any --layout
  kHalfFields = 16,
  kBfloat16Fields = 32,
  kDoubleFields = 64,
  kIeee24Fields = 128,
  kPic24Fields = 256,
  kHalfExplainFields = 512,
  kBfloat16ExplainFields = 1024,
  kDoubleExplainFields = 2048,
  kIeee24ExplainFields = 4096,
  kPic24ExplainFields = 8192,
};

// The groups of a layout of --layout, its word and its explanation, and the
// first of its explanation fields.
struct LayoutFields {
  WordLayout layout;
  Field word;
  Field first_explained;
  unsigned word_group;
  unsigned explain_group;
};
inline constexpr LayoutFields kLayoutFields[] = {
    {WordLayout::kHalf, Field::kHalf, Field::kHalfExact, kHalfFields, kHalfExplainFields},
    {WordLayout::kBfloat16, Field::kBfloat16, Field::kBfloat16Exact, kBfloat16Fields,
     kBfloat16ExplainFields},
    {WordLayout::kDouble, Field::kDouble, Field::kDoubleExact, kDoubleFields, kDoubleExplainFields},
    {WordLayout::kIeee24, Field::kIeee24, Field::kIeee24Exact, kIeee24Fields, kIeee24ExplainFields},
    {WordLayout::kPic24, Field::kPic24, Field::kPic24Exact, kPic24Fields, kPic24ExplainFields},
};

constexpr Field field_after(Field first, std::size_t k) noexcept {
  return static_cast<Field>(static_cast<std::size_t>(first) + k);
}

struct FieldColumn {
  std::string_view name;
  FieldKind kind;
  FieldGroup group = kBaseFields;
};

inline constexpr FieldColumn kFieldColumns[] = {
    {"type", FieldKind::kPlain},
    {"line", FieldKind::kNumber},
    {"input", FieldKind::kText},
    {"input_bytes", FieldKind::kHex, kJsonOnlyFields},
    {"e", FieldKind::kNumber},
    {"digits", FieldKind::kBinary32},
    {"ieee", FieldKind::kHex32},
    {"pic", FieldKind::kHex32},
    {"label", FieldKind::kPlain},
    {"message", FieldKind::kText},
    {"word", FieldKind::kPlain, kDecodeFields},
    {"layout", FieldKind::kPlain, kDecodeFields},
    {"class", FieldKind::kPlain, kDecodeFields},
    {"sign", FieldKind::kNumber, kDecodeFields},
    {"biased_exponent", FieldKind::kNumber, kDecodeFields},
    {"exponent", FieldKind::kNumber, kDecodeFields},
    {"fraction", FieldKind::kPlain, kDecodeFields},
    {"payload", FieldKind::kPlain, kDecodeFields},
    {"shortest", FieldKind::kText, kDecodeFields},
    {"exact", FieldKind::kText, kDecodeFields},
    {"as_single", FieldKind::kPlain, kDecodeFields},
    {"as_pic", FieldKind::kPlain, kDecodeFields},
    {"pic_reading", FieldKind::kText, FieldGroup(kDecodeFields | kExplainFields)},
    {"single_sign", FieldKind::kNumber, kExplainFields},
    {"single_biased_exponent", FieldKind::kNumber, kExplainFields},
    {"single_exponent", FieldKind::kNumber, kExplainFields},
    {"single_fraction", FieldKind::kPlain, kExplainFields},
    {"single_exact", FieldKind::kText, kExplainFields},
    {"y_exact", FieldKind::kText, kExplainFields},
    {"single_error", FieldKind::kError, kExplainFields},
    {"single_relative_error", FieldKind::kError, kExplainFields},
    {"single_ulp_error", FieldKind::kError, kExplainFields},
    {"single_below", FieldKind::kPlain, kExplainFields},
    {"single_above", FieldKind::kPlain, kExplainFields},
    {"y_word", FieldKind::kPlain, kExplainFields},
    {"ieee_bytes", FieldKind::kArray, kExplainFields},
    {"pic_bytes", FieldKind::kArray, kExplainFields},
    {"y_bytes", FieldKind::kArray, kExplainFields},
    {"exponent_above", FieldKind::kNumber, kExplainFields},
    {"nearest_single", FieldKind::kPlain, kExplainFields},
    {"half", FieldKind::kPlain, kHalfFields},
    {"bfloat16", FieldKind::kPlain, kBfloat16Fields},
    {"double", FieldKind::kPlain, kDoubleFields},
    {"ieee24", FieldKind::kPlain, kIeee24Fields},
    {"pic24", FieldKind::kPlain, kPic24Fields},
    {"single_c99", FieldKind::kText, kLayoutsExplainedFields},
    {"y_c99", FieldKind::kText, kLayoutsExplainedFields},
#define FPSHOW_LAYOUT_EXPLAIN_COLUMNS(name, group)                                              \
  {name "_exact", FieldKind::kText, group}, {name "_error", FieldKind::kError, group},          \
      {name "_relative_error", FieldKind::kError, group},                                       \
      {name "_ulp_error", FieldKind::kError, group}, {name "_below", FieldKind::kPlain, group}, \
      {name "_above", FieldKind::kPlain, group}, {                                              \
    name "_bytes", FieldKind::kArray, group                                                     \
  }
    FPSHOW_LAYOUT_EXPLAIN_COLUMNS("half", kHalfExplainFields),
    FPSHOW_LAYOUT_EXPLAIN_COLUMNS("bfloat16", kBfloat16ExplainFields),
    FPSHOW_LAYOUT_EXPLAIN_COLUMNS("double", kDoubleExplainFields),
    FPSHOW_LAYOUT_EXPLAIN_COLUMNS("ieee24", kIeee24ExplainFields),
    FPSHOW_LAYOUT_EXPLAIN_COLUMNS("pic24", kPic24ExplainFields),
#undef FPSHOW_LAYOUT_EXPLAIN_COLUMNS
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
  void start_value(std::uint64_t line, std::string_view input, const TurnAnalysis& analysis,
                   const AnalysisTexts& layout_words) noexcept;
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
    const auto index = static_cast<unsigned>(field);
    return ((present_[index / 64] >> (index % 64)) & 1u) != 0;
  }
  const Entry& operator[](Field field) const noexcept {
    return entries_[static_cast<std::size_t>(field)];
  }
  // One bit a field, field i at bit i % 64 of word i / 64: set for the
  // fields the line has.
  static constexpr std::size_t kMarkWords = (static_cast<std::size_t>(Field::kCount) + 63) / 64;
  using Marks = std::array<std::uint64_t, kMarkWords>;
  const Marks& marks() const noexcept { return present_; }

 private:
  void mark(Field field) noexcept {
    const auto index = static_cast<unsigned>(field);
    present_[index / 64] |= std::uint64_t{1} << (index % 64);
  }
  void clear_marks() noexcept { present_ = Marks{}; }

  // One bit a field, so that starting a line clears a word or two, not
  // every entry.
  Marks present_{};
  Entry entries_[static_cast<std::size_t>(Field::kCount)];
};

// The FieldGroup bits of the TSV columns a run with these options shows.
unsigned field_groups(const ValueOptions& options) noexcept;

// The header line of the TSV format (nothing for the others), and one line
// of fields in the format; `groups` are the FieldGroup bits of the TSV
// columns. Each is one write to standard output; failures go to the
// failure entry and do not return.
void write_header_line(OutputFormat format, unsigned groups = kBaseFields);
void write_field_line(OutputFormat format, const FieldLine& line, unsigned groups = kBaseFields);

}  // namespace fpshow
