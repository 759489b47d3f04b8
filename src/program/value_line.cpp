// SPDX-License-Identifier: MIT
#include "program/value_line.hpp"

#include "console/console_output.hpp"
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

// A line is composed on the stack of the statement that writes it: as
// static data its 16 KiB would count against a data limit from the start.
void write_composed(LineText& composed) {
  // The line end joins the text first, so the whole line goes out in one write.
  composed.append('\n');
  const std::string_view text = composed.text();
  standard_output().write(text.data(), text.size());
}

// groups is a set of bits: a column is chosen if it shares at least one, and 0 chooses none.
bool in_groups(std::size_t index, unsigned groups) noexcept {
  return (kFieldColumns[index].group & groups) != 0;
}

void compose_tsv(LineText& composed, const FieldLine& line, unsigned groups) noexcept {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (!in_groups(i, groups)) continue;
    // The index decides on the tab, so column 0 has to be in the chosen groups, or the line starts
    // with a tab. The tab also comes before the test for presence, which keeps later values in
    // their columns.
    if (i > 0) composed.append('\t');
    const FieldLine::Entry& entry = line[field_at(i)];
    if (!entry.present) continue;
    // The column's kind, not the setter that was called, decides which member is read, so
    // set_number belongs to number columns and set_text to the others.
    if (kFieldColumns[i].kind == FieldKind::kNumber) {
      composed.append_integer(entry.number);
    } else {
      append_tsv_field(composed, entry.text);
    }
  }
}

void compose_json(LineText& composed, const FieldLine& line) noexcept {
  composed.append('{');
  // A flag rather than the index decides on the comma, since the first fields may be absent.
  bool first = true;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const FieldLine::Entry& entry = line[field_at(i)];
    if (!entry.present) continue;
    if (!first) composed.append(',');
    first = false;
    composed.append('"');
    // Names are written without escaping, so a column name must not contain a quote, a backslash
    // or a control character.
    composed.append(kFieldColumns[i].name);
    composed.append("\":");
    if (kFieldColumns[i].kind == FieldKind::kNumber) {
      composed.append_integer(entry.number);
    } else {
      composed.append('"');
      append_json_string(composed, entry.text);
      composed.append('"');
    }
  }
  composed.append('}');
}

}  // namespace

// An empty text still counts as present: JSON shows it as "".
void FieldLine::set_text(Field field, std::string_view text) noexcept {
  Entry& entry = entries_[static_cast<std::size_t>(field)];
  entry.present = true;
  entry.text = text;
}

void FieldLine::set_number(Field field, std::int64_t number) noexcept {
  Entry& entry = entries_[static_cast<std::size_t>(field)];
  entry.present = true;
  entry.number = number;
}

FieldLine FieldLine::for_value(std::uint64_t line, std::string_view input,
                               const AnalysedValue& value) noexcept {
  FieldLine fields;
  fields.set_text(Field::kType, "value");
  fields.set_number(Field::kLine, static_cast<std::int64_t>(line));
  fields.set_text(Field::kInput, input);
  fields.set_number(Field::kE, value.E);
  // The arrays have no terminating null, so their sizes give the lengths.
  fields.set_text(Field::kDigits, {value.digits, sizeof value.digits});
  fields.set_text(Field::kIeee, {value.ieee, sizeof value.ieee});
  fields.set_text(Field::kPic, {value.pic, sizeof value.pic});
  return fields;
}

FieldLine FieldLine::for_unanalysed_value(std::uint64_t line, std::string_view input) noexcept {
  FieldLine fields;
  fields.set_text(Field::kType, "value");
  fields.set_number(Field::kLine, static_cast<std::int64_t>(line));
  fields.set_text(Field::kInput, input);
  return fields;
}

FieldLine FieldLine::for_failure(std::uint64_t line, std::string_view input, std::string_view label,
                                 std::string_view message) noexcept {
  FieldLine fields;
  fields.set_text(Field::kType, "error");
  fields.set_number(Field::kLine, static_cast<std::int64_t>(line));
  fields.set_text(Field::kInput, input);
  fields.set_text(Field::kLabel, label);
  fields.set_text(Field::kMessage, message);
  return fields;
}

void write_header_line(OutputFormat format, unsigned groups) {
  // JSON needs no header, as each of its lines carries the field names.
  if (format != OutputFormat::kTsv) return;
  LineText composed;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (!in_groups(i, groups)) continue;
    if (i > 0) composed.append('\t');
    composed.append(kFieldColumns[i].name);
  }
  write_composed(composed);
}

void write_field_line(OutputFormat format, const FieldLine& line, unsigned groups) {
  LineText composed;
  if (format == OutputFormat::kJson) {
    compose_json(composed, line);
  } else {
    compose_tsv(composed, line, groups);
  }
  write_composed(composed);
}

}  // namespace fpshow
