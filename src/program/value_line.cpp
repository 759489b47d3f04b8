// SPDX-License-Identifier: MIT
#include "program/value_line.hpp"

#include <array>
#include <bit>

#include "numeric/digit_texts.hpp"
#include "program/line_text.hpp"
#include "program/text_escape.hpp"

namespace fpshow {
namespace {

constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::kCount);

Field field_at(std::size_t index) noexcept { return static_cast<Field>(index); }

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

void compose_tsv(LineText& composed, const FieldLine& line, unsigned groups) {
  const FieldOrder& columns = columns_of(groups);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::size_t i = columns[c];
    if (i > 0) composed.append('\t');
    if (!line.has(field_at(i))) continue;
    const FieldLine::Entry& entry = line[field_at(i)];
    // No kHex field is a TSV column: TSV escapes such bytes in the text.
    if (kFieldColumns[i].kind == FieldKind::kNumber) {
      composed.append_integer(entry.number);
    } else if (kFieldColumns[i].kind == FieldKind::kText) {
      append_tsv_field(composed, entry.text);
    } else {
      composed.append(entry.text);
    }
  }
}

// Each member's name as JSON writes it after the member before: ,"name":
struct JsonKey {
  char text[48];
  std::size_t size;
};
constexpr std::array<JsonKey, kFieldCount> kJsonKeys = [] {
  std::array<JsonKey, kFieldCount> keys{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    JsonKey& key = keys[i];
    const std::string_view name = kFieldColumns[i].name;
    key.text[key.size++] = ',';
    key.text[key.size++] = '"';
    for (const char c : name) key.text[key.size++] = c;
    key.text[key.size++] = '"';
    key.text[key.size++] = ':';
  }
  return keys;
}();

// The member's value, after its name.
void compose_json_value(LineText& composed, std::size_t i, const FieldLine::Entry& entry,
                        bool& text_was_utf8) {
  switch (kFieldColumns[i].kind) {
    case FieldKind::kNumber:
      composed.append_integer(entry.number);
      return;
    case FieldKind::kArray:
      composed.append(entry.text);
      return;
    case FieldKind::kError:
      if (entry.text == "0") {
        composed.append('0');
        return;
      }
      break;
    case FieldKind::kText:
    case FieldKind::kPlain:
    case FieldKind::kHex:
      break;
  }
  composed.append('"');
  if (kFieldColumns[i].kind == FieldKind::kText) {
    text_was_utf8 = append_json_string(composed, entry.text);
  } else if (kFieldColumns[i].kind == FieldKind::kHex) {
    append_hex_bytes(composed, entry.text);
  } else {
    composed.append(entry.text);
  }
  composed.append('"');
}

void compose_json(LineText& composed, const FieldLine& line) {
  composed.append('{');
  static constinit FieldOrder order;
  const FieldOrder& members = order.of(line.marks());
  bool text_was_utf8 = true;  // the last text written
  for (std::size_t m = 0; m < members.size(); ++m) {
    const std::size_t i = members[m];
    // A text's bytes follow it only when it was not UTF-8.
    if (kFieldColumns[i].kind == FieldKind::kHex && text_was_utf8) continue;
    const JsonKey& key = kJsonKeys[i];
    // The first member goes without the comma.
    if (m > 0) {
      composed.append_block(key.text, key.size);
    } else {
      composed.append({key.text + 1, key.size - 1});
    }
    compose_json_value(composed, i, line[field_at(i)], text_was_utf8);
  }
  composed.append('}');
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
                            const AnalysisTexts& value) noexcept {
  start_unanalysed_value(line, input);
  set_number(Field::kE, value.E);
  set_text(Field::kDigits, {value.digits, sizeof value.digits});
  set_text(Field::kIeee, {value.ieee, sizeof value.ieee});
  set_text(Field::kPic, {value.pic, sizeof value.pic});
  for (const LayoutFields& layout : kLayoutFields) {
    if (value.held.has(layout.layout)) set_text(layout.word, value.word(layout.layout));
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
