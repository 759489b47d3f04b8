// SPDX-License-Identifier: MIT
#include "console/read_value.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "console/console_input.hpp"
#include "console/input_record.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"
#include "numeric/convert_decimal.hpp"
#include "numeric/digit_texts.hpp"
#include "numeric/word_layouts.hpp"

namespace fpshow {
namespace {

// The one input record of the dialogue, reused by every read.
InputRecord record;

// Where the numeric field that the last read stored lies in the record.
std::size_t value_field_start = 0;
std::size_t value_field_length = 0;
DecimalField value_field_scan;

bool is_blank(char c) noexcept { return c == ' ' || c == '\t'; }

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

bool is_logical_letter(char c) noexcept { return c == 'T' || c == 't' || c == 'F' || c == 'f'; }

// The characters that end a numeric field or a part of a complex constant,
// and the zero byte, which stands after the last character of every record.
constexpr std::array<bool, 256> kStopsField = [] {
  std::array<bool, 256> stops{};
  for (const char c : {' ', '\t', ',', '/', ')', '\0'}) stops[static_cast<unsigned char>(c)] = true;
  return stops;
}();

bool at_end() noexcept { return record.position == record.length; }

char current() noexcept { return record.data[record.position]; }

// data[length] is zero, no blank, so the loop stops at the end at the latest.
void pass_blanks() noexcept {
  std::size_t at = record.position;
  while (is_blank(record.data[at])) ++at;
  record.position = at;
}

// Blanks, then as many further records as it takes to stand on a character;
// inside_value when the character is to continue a value already begun.
void find_next_character(bool inside_value = false) {
  pass_blanks();
  while (at_end()) {
    standard_input().read_record(record, inside_value);
    pass_blanks();
  }
}

// Reads "[sign]digits*" at the scan position. Returns the count r ≥ 1 with
// the position past the asterisk, or 0 with the position unchanged when no
// asterisk follows. A count below 1, or beyond 32 bits, is malformed.
std::int32_t scan_repeat_count() {
  std::size_t at = record.position;
  const bool negative = record.data[at] == '-';
  if (negative || record.data[at] == '+') ++at;
  const std::size_t digits = at;
  while (at < record.length && is_digit(record.data[at])) ++at;
  // data[length] is zero, so the look one past the end is safe. Most fields
  // are numbers, not counts: their digits are only passed over.
  if (record.data[at] != '*') return 0;
  // magnitude ≤ INT32_MAX while fits.
  std::int64_t magnitude = 0;
  bool fits = true;
  for (std::size_t i = digits; i < at && fits; ++i) {
    magnitude = magnitude * 10 + (record.data[i] - '0');
    fits = magnitude <= INT32_MAX;
  }
  if (!fits || negative || magnitude < 1) report_failure(failures::kMalformedValue);
  record.position = at + 1;
  return static_cast<std::int32_t>(magnitude);
}

// The field from the scan position up to its separator; the position moves
// past it.
struct Field {
  const char* text;
  std::size_t length;
};

Field take_field() noexcept {
  const std::size_t start = record.position;
  std::size_t at = start;
  for (;;) {
    while (!kStopsField[static_cast<unsigned char>(record.data[at])]) ++at;
    // A zero byte before the end is a character of the field.
    if (at == record.length || record.data[at] != '\0') break;
    ++at;
  }
  record.position = at;
  return {record.data + start, at - start};
}

[[noreturn, gnu::noinline, gnu::cold]] void report_verdict(DecimalVerdict verdict) {
  switch (verdict) {
    case DecimalVerdict::kMalformed:
      report_failure(failures::kMalformedValue);
    case DecimalVerdict::kOutOfRange:
      report_failure(failures::kOutOfRange);
    case DecimalVerdict::kOverflow:
      report_failure(failures::kOverflow);
    case DecimalVerdict::kValue:
      break;
  }
  report_failure(failures::kMalformedValue);  // not reached: a value is no failure
}

double value_or_failure(const DecimalResult& result) {
  if (result.verdict != DecimalVerdict::kValue) report_verdict(result.verdict);
  return result.value;
}

double convert_field(Field field, bool range_test) {
  return value_or_failure(convert_decimal(field.text, field.length, range_test));
}

// After "(": first part, comma, second part, ")". The record may end before
// the comma and before the second part; the scan goes on in the next record.
// A well-formed constant is still the wrong kind for a real target.
[[noreturn]] void reject_complex_constant() {
  pass_blanks();
  convert_field(take_field(), false);
  find_next_character(true);
  if (current() != ',') report_failure(failures::kMalformedValue);
  ++record.position;
  find_next_character(true);
  convert_field(take_field(), false);
  pass_blanks();
  if (at_end() || current() != ')') report_failure(failures::kMalformedValue);
  report_failure(failures::kWrongValueKind);
}

// "'G' at position 3 is not a hexadecimal digit", "byte 0xC3 at ...", or
// "7 hexadecimal digits, where a word has 4, 6, 8 or 16".
[[noreturn, gnu::cold]] void report_word_fault(const WordFieldFault& fault, char found,
                                               std::size_t column) {
  char text[128];
  char* at = text;
  const auto put = [&](std::string_view part) {
    for (const char c : part) *at++ = c;
  };
  const auto put_number = [&](std::size_t n) { at = std::to_chars(at, text + sizeof text, n).ptr; };
  if (fault.kind == WordFieldFault::Kind::kNotHexDigit) {
    const auto byte = static_cast<unsigned char>(found);
    if (byte > ' ' && byte < 0x7F) {
      const char quoted[] = {'\'', found, '\''};
      put({quoted, sizeof quoted});
    } else {
      put("byte 0x");
      put({kByteHexTexts[byte].data(), 2});
    }
    put(" at position ");
    put_number(column);
    put(" is not a hexadecimal digit");
  } else {
    put_number(fault.digits);
    put(fault.digits == 1 ? " hexadecimal digit" : " hexadecimal digits");
    put(", where a word has ");
    // The widths of the table, each once, from the narrowest.
    std::size_t widths[kWordLayoutCount];
    std::size_t count = 0;
    for (std::size_t digits = 1; digits <= 16; ++digits) {
      bool used = false;
      for (const WordLayoutEntry& entry : kWordLayouts) {
        used = used || static_cast<std::size_t>(entry.hex_digits) == digits;
      }
      if (used) widths[count++] = digits;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) put(i + 1 == count ? " or " : ", ");
      put_number(widths[i]);
    }
  }
  *at = '\0';
  report_failure(failures::kMalformedWord, text);
}

}  // namespace

const InputRecord& last_input_record() noexcept { return record; }

std::string_view last_value_field() noexcept {
  return {record.data + value_field_start, value_field_length};
}

const DecimalField& last_value_scan() noexcept { return value_field_scan; }

namespace {

bool starts_number(char c) noexcept {
  return is_digit(c) || c == '+' || c == '-' ||
         (c == '.' && !is_logical_letter(record.data[record.position + 1]));
}

// The number field at the scan position, in one pass that also finds where
// the field ends. False, with the position unchanged, when the digits stop
// on an asterisk: they may be a repeat count, which only the caller reads.
bool read_number_field(double& target) {
  const char* const start = record.data + record.position;
  const char* const end = record.data + record.length;
  DecimalField scanned;
  const char* const stop = scan_decimal_prefix(start, end, scanned);
  if (stop == nullptr) report_failure(failures::kMalformedValue);
  // A zero byte before the end is a character of the field, and no number's.
  const char c = *stop;
  if (c == '*') return false;
  if (!kStopsField[static_cast<unsigned char>(c)] || (c == '\0' && stop != end)) {
    report_failure(failures::kMalformedValue);
  }
  target = value_or_failure(convert_decimal_field(scanned, true));
  value_field_start = record.position;
  value_field_length = static_cast<std::size_t>(stop - start);
  // The scan up to the record's end stopped where the field ends, so it is
  // the field's own.
  value_field_scan = scanned;
  record.position += value_field_length;
  return true;
}

}  // namespace

void read_value(double& target) {
  value_field_length = 0;
  standard_input().read_record(record);
  find_next_character();
  if (starts_number(current()) && read_number_field(target)) return;
  // Without a count the position stays on the character found, so only a
  // record that ends right after "r*" can be at its end here.
  const std::int32_t repeat = scan_repeat_count();
  if (at_end()) return;  // null value after "r*"

  const char c = current();
  if (starts_number(c)) {
    // With r ≥ 2 the field would serve the further values of the read; only
    // one is read, so it is stored once. A second count is no number.
    if (!read_number_field(target)) report_failure(failures::kMalformedValue);
    return;
  }
  // A point here is followed by T or F.
  if (c == '.' || is_logical_letter(c)) report_failure(failures::kWrongValueKind);
  if (c == '\'') report_failure(failures::kWrongValueKind);
  if (c == '(') {
    ++record.position;
    reject_complex_constant();
  }
  if (c == ',' || c == '/') return;           // null value, end of the read
  if (is_blank(c) && repeat >= 1) return;     // null value after "r*"
  report_failure(failures::kMalformedValue);  // starts no value
}

void read_number(double& target) {
  read_value(target);
  if (value_field_length == 0) report_failure(failures::kNoNumber);
}

void read_word(WordLayout decode_layout, WordField& target) {
  value_field_length = 0;
  standard_input().read_record(record);
  find_next_character();
  const Field field = take_field();
  const WordFieldFault fault = scan_word_field(field.text, field.length, decode_layout, target);
  if (fault.kind == WordFieldFault::Kind::kNone) return;
  if (fault.kind == WordFieldFault::Kind::kEmpty) report_failure(failures::kNoNumber);
  const std::size_t column = static_cast<std::size_t>(field.text - record.data) + fault.at + 1;
  report_word_fault(fault, field.text[fault.at], column);
}

std::string_view text_after_value() noexcept {
  std::size_t first = record.position;
  std::size_t last = record.length;
  while (first < last && is_blank(record.data[first])) ++first;
  while (last > first && is_blank(record.data[last - 1])) --last;
  return {record.data + first, last - first};
}

}  // namespace fpshow
