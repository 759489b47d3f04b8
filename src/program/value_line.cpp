// SPDX-License-Identifier: MIT
#include "program/value_line.hpp"

#include <array>
#include <bit>

#include "numeric/digit_texts.hpp"
#include "program/line_text.hpp"
#include "program/text_escape.hpp"

namespace fpshow {
namespace {

// Composes a FieldLine as one line of JSON or TSV and writes it to standard output. Entries and
// kFieldColumns share the index given by Field, so the enum's order is the order of the output,
// and the column table supplies name, kind and group. Setting a field marks it present; JSON
// leaves out absent fields, while TSV keeps an empty column for them. The header and the lines
// below it need the same groups, or their columns do not match.
constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::kCount);

Field field_at(std::size_t index) noexcept { return static_cast<Field>(index); }

// groups is a set of bits: a column is chosen if it shares at least one, and 0 chooses none.
bool in_groups(std::size_t index, unsigned groups) noexcept {
  return (kFieldColumns[index].group & groups) != 0;
}

// One bit a field, in the order of the mark words of a FieldLine.
using FieldMask = FieldLine::Marks;

// The fields of a mask in table order, worked out once for each mask (a
// run's columns are the same throughout, and so are the members of its
// value lines): composing a line then counts through its fields, a loop
// the processor predicts, where walking the mask's bits costs it a
// misprediction a field or more.
class FieldOrder {
 public:
  // The order of mask's fields; this order is kept for the next call.
  const FieldOrder& of(const FieldMask& mask) noexcept {
    if (made_ && mask_ == mask) return *this;
    mask_ = mask;
    count_ = 0;
    for (std::size_t w = 0; w < mask.size(); ++w) {
      for (std::uint64_t bits = mask[w]; bits != 0; bits &= bits - 1) {
        fields_[count_++] =
            static_cast<std::uint8_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      }
    }
    made_ = true;
    return *this;
  }
  std::size_t size() const noexcept { return count_; }
  std::size_t operator[](std::size_t n) const noexcept { return fields_[n]; }

 private:
  static_assert(kFieldCount <= 256, "a field's index is kept in a byte");
  FieldMask mask_{};
  std::array<std::uint8_t, kFieldCount> fields_{};
  std::size_t count_ = 0;
  bool made_ = false;
};

// The columns of a run's groups.
const FieldOrder& columns_of(unsigned groups) noexcept {
  static constinit unsigned cached_groups = 0;
  static constinit FieldMask columns{};
  static constinit FieldOrder order;
  if (groups != cached_groups) {
    columns = FieldMask{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
      if (in_groups(i, groups)) columns[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    cached_groups = groups;
  }
  return order.of(columns);
}

void append_hex_bytes(LineText& composed, std::string_view bytes) {
  for (const char c : bytes) {
    composed.append({kByteHexTexts[static_cast<unsigned char>(c)].data(), 2});
  }
}

// A kBinary32 or kHex32 field's word.
void append_word(LineText& composed, FieldKind kind, std::int64_t number) {
  const auto word = static_cast<std::uint32_t>(number);
  if (kind == FieldKind::kBinary32) {
    composed.compose<32>([word](char* at) noexcept { return binary_text(at, word, 32); });
  } else {
    composed.compose<8>([word](char* at) noexcept { return hex_text(at, word, 8); });
  }
}

void compose_tsv(LineText& composed, const FieldLine& line, unsigned groups) {
  const FieldOrder& columns = columns_of(groups);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::size_t i = columns[c];
    if (i > 0) composed.append('\t');
    if (!line.has(field_at(i))) continue;
    const FieldLine::Entry& entry = line[field_at(i)];
    // No kHex field is a TSV column: TSV escapes such bytes in the text.
    switch (kFieldColumns[i].kind) {
      case FieldKind::kNumber:
        composed.append_integer(entry.number);
        break;
      case FieldKind::kText:
        append_tsv_field(composed, entry.text);
        break;
      case FieldKind::kBinary32:
      case FieldKind::kHex32:
        append_word(composed, kFieldColumns[i].kind, entry.number);
        break;
      default:
        composed.append(entry.text);
    }
  }
}

// Whether a member's value stands between quotes, which the text before
// the next member then closes. An error is written bare or quoted by its
// own value, and so counts as bare here.
constexpr bool quoted(FieldKind kind) noexcept {
  return kind == FieldKind::kText || kind == FieldKind::kPlain || kind == FieldKind::kHex ||
         kind == FieldKind::kBinary32 || kind == FieldKind::kHex32;
}

constexpr std::size_t kLongestName = [] {
  std::size_t longest = 0;
  for (const FieldColumn& column : kFieldColumns) {
    if (column.name.size() > longest) longest = column.name.size();
  }
  return longest;
}();

// The text before a member's value: the line's opening brace before the
// first member; before any other the quote that closes the value before it
// (when that was quoted) and the comma; then the member's name and the
// quote that opens its own value (when quoted), as one block of fixed size
// to copy. For every member each way, in the read-only data.
struct JsonLiteral {
  static constexpr std::size_t kBlock = 32;
  static_assert(kLongestName + 6 <= kBlock, "the longest name and its punctuation fit");

  char text[kBlock] = {};
  std::size_t size = 0;

  constexpr void add(char c) noexcept { text[size++] = c; }
};

// Where a member stands: first, after a bare value, after a quoted one.
enum MemberPlace : std::size_t { kFirstMember, kAfterBare, kAfterQuoted, kMemberPlaces };

constexpr JsonLiteral member_literal(std::size_t i, MemberPlace place) noexcept {
  JsonLiteral literal;
  if (place == kFirstMember) {
    literal.add('{');
  } else {
    if (place == kAfterQuoted) literal.add('"');
    literal.add(',');
  }
  literal.add('"');
  for (const char c : kFieldColumns[i].name) literal.add(c);
  literal.add('"');
  literal.add(':');
  if (quoted(kFieldColumns[i].kind)) literal.add('"');
  return literal;
}

// [place][field]
constexpr auto kMemberLiterals = [] {
  std::array<std::array<JsonLiteral, kFieldCount>, kMemberPlaces> literals{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    for (std::size_t place = 0; place < kMemberPlaces; ++place) {
      literals[place][i] = member_literal(i, static_cast<MemberPlace>(place));
    }
  }
  return literals;
}();

// A line's members in table order, each with the text before it, worked
// out once for each set of fields (a run's value lines all have the same).
// A text's bytes (kHex) follow the text itself only when it was not UTF-8;
// the text being quoted too, the member after them has the same text
// before it either way.
class JsonShape {
 public:
  const JsonShape& of(const FieldMask& marks) noexcept {
    if (made_ && marks_ == marks) return *this;
    const FieldOrder& order = order_.of(marks);
    MemberPlace place = kFirstMember;
    for (std::size_t m = 0; m < order.size(); ++m) {
      const std::size_t i = order[m];
      before_[m] = &kMemberLiterals[place][i];
      kinds_[m] = kFieldColumns[i].kind;
      place = quoted(kFieldColumns[i].kind) ? kAfterQuoted : kAfterBare;
    }
    end_ = place == kFirstMember ? "{}" : place == kAfterQuoted ? "\"}" : "}";
    marks_ = marks;
    made_ = true;
    return *this;
  }
  std::size_t size() const noexcept { return order_.size(); }
  std::size_t field(std::size_t m) const noexcept { return order_[m]; }
  FieldKind kind(std::size_t m) const noexcept { return kinds_[m]; }
  // The text before the member, with the line's opening brace before the
  // first.
  const JsonLiteral& before(std::size_t m) const noexcept { return *before_[m]; }
  // What ends the line's last member and the line.
  std::string_view end() const noexcept { return end_; }

 private:
  FieldOrder order_;
  FieldMask marks_{};
  std::array<const JsonLiteral*, kFieldCount> before_{};
  std::array<FieldKind, kFieldCount> kinds_{};
  std::string_view end_;
  bool made_ = false;
};

// The member's value, after the text before it.
void compose_json_value(LineText& composed, FieldKind kind, const FieldLine::Entry& entry,
                        bool& text_was_utf8) {
  switch (kind) {
    case FieldKind::kNumber:
      composed.append_integer(entry.number);
      return;
    case FieldKind::kArray:
    case FieldKind::kPlain:
      composed.append(entry.text);
      return;
    case FieldKind::kError:
      if (entry.text == "0") {
        composed.append('0');
        return;
      }
      composed.append('"');
      composed.append(entry.text);
      composed.append('"');
      return;
    case FieldKind::kText:
      text_was_utf8 = append_json_string(composed, entry.text);
      return;
    case FieldKind::kHex:
      append_hex_bytes(composed, entry.text);
      return;
    case FieldKind::kBinary32:
    case FieldKind::kHex32:
      append_word(composed, kind, entry.number);
      return;
  }
}

void compose_json(LineText& composed, const FieldLine& line) {
  static constinit JsonShape shapes;
  const JsonShape& shape = shapes.of(line.marks());
  bool text_was_utf8 = true;  // the last text written
  for (std::size_t m = 0; m < shape.size(); ++m) {
    const FieldKind kind = shape.kind(m);
    if (kind == FieldKind::kHex && text_was_utf8) continue;
    const JsonLiteral& before = shape.before(m);
    composed.append_block(before.text, before.size);
    compose_json_value(composed, kind, line[field_at(shape.field(m))], text_was_utf8);
  }
  composed.append(shape.end());
}

}  // namespace

void FieldLine::set_text(Field field, std::string_view text) noexcept {
  mark(field);
  entries_[static_cast<std::size_t>(field)].text = text;
}

void FieldLine::set_number(Field field, std::int64_t number) noexcept {
  mark(field);
  entries_[static_cast<std::size_t>(field)].number = number;
}

void FieldLine::start_value(std::uint64_t line, std::string_view input,
                            const TurnAnalysis& analysis,
                            const AnalysisTexts& layout_words) noexcept {
  start_unanalysed_value(line, input);
  set_number(Field::kE, analysis.E);
  static_assert(kDigitCount == 32, "the digits are a kBinary32 field");
  set_number(Field::kDigits, analysis.digits);
  set_number(Field::kIeee, analysis.ieee.bits());
  set_number(Field::kPic, analysis.pic.bits());
  for (const LayoutFields& layout : kLayoutFields) {
    if (layout_words.held.has(layout.layout)) {
      set_text(layout.word, layout_words.word(layout.layout));
    }
  }
}

void FieldLine::start_unanalysed_value(std::uint64_t line, std::string_view input) noexcept {
  clear_marks();
  set_text(Field::kType, "value");
  set_number(Field::kLine, static_cast<std::int64_t>(line));
  set_text(Field::kInput, input);
  set_text(Field::kInputBytes, input);
}

void FieldLine::start_failure(std::uint64_t line, std::string_view input, std::string_view label,
                              std::string_view message) noexcept {
  clear_marks();
  set_text(Field::kType, "error");
  set_number(Field::kLine, static_cast<std::int64_t>(line));
  set_text(Field::kInput, input);
  set_text(Field::kInputBytes, input);
  set_text(Field::kLabel, label);
  set_text(Field::kMessage, message);
}

unsigned field_groups(const ValueOptions& options) noexcept {
  unsigned groups = kBaseFields;
  if (options.decode) groups |= kDecodeFields;
  if (options.explain) groups |= kExplainFields;
  for (const LayoutFields& layout : kLayoutFields) {
    if (!options.layouts.has(layout.layout)) continue;
    groups |= layout.word_group;
    if (options.explain) groups |= layout.explain_group | kLayoutsExplainedFields;
  }
  return groups;
}

void write_header_line(OutputFormat format, unsigned groups) {
  if (format != OutputFormat::kTsv) return;
  LineText& composed = composed_line();
  composed.clear();
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (!in_groups(i, groups)) continue;
    if (i > 0) composed.append('\t');
    composed.append(kFieldColumns[i].name);
  }
  composed.finish();
}

void write_field_line(OutputFormat format, const FieldLine& line, unsigned groups) {
  LineText& composed = composed_line();
  composed.clear();
  if (format == OutputFormat::kJson) {
    compose_json(composed, line);
  } else {
    compose_tsv(composed, line, groups);
  }
  composed.finish();
}

}  // namespace fpshow
