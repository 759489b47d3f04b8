// SPDX-License-Identifier: MIT
#include "console/read_value.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#include "console/console_input.hpp"
#include "console/input_record.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"
#include "numeric/convert_decimal.hpp"
#include "numeric/decimal_field_conversion.hpp"
#include "numeric/plain_decimal_scan.hpp"

namespace fpshow {
namespace {

// The one input record of the dialogue, reused by every read.
InputRecord record;

// Where the numeric field that the last read stored lies in the record.
std::size_t value_field_start = 0;
std::size_t value_field_length = 0;

// The line of the last read when it was taken in the input buffer, whose
// characters are copied into the record only when they are asked for: few
// runs ask. Null once the record holds them. The buffer keeps the line
// until the next read, which makes the copy first.
const char* line_to_copy = nullptr;

// record.length characters from line_to_copy, read by whole words: the
// buffer holds slack behind the line, the record far more than a buffer's
// line.
static_assert(ConsoleInput::kSlack >= 8 - 1);
void copy_line_to_record() noexcept {
  if (line_to_copy == nullptr) return;
  const std::size_t length = record.length;
  for (std::size_t at = 0; at < length; at += 8)
    std::memcpy(record.data + at, line_to_copy + at, 8);
  record.data[length] = '\0';
  line_to_copy = nullptr;
}

bool is_blank(char c) noexcept { return c == ' ' || c == '\t'; }

// Whether the characters at p begin a one-digit repeat count "r*", where
// the quick scan, which would stop at the asterisk, cannot start.
// p[1] is readable wherever a field starts, in a record and in the buffer.
bool starts_one_digit_count(const char* p) noexcept { return p[1] == '*'; }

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

// The number at the scan position, when the quick pass of the conversion
// takes it and it ends at a separator: converted and stored as the general
// path would, the position moved past it. False, with nothing changed, for
// anything else. Inline: it is the common way of every read.
[[gnu::always_inline]] inline bool store_plain_number(double& target) {
  const char* const start = record.data + record.position;
  DecimalResult result;
  // data[length] is zero, which no number continues with, so the scan stops
  // there at the latest.
  const char* const stop =
      convert_plain_decimal(start, record.data + sizeof record.data, true, result);
  if (stop == nullptr || !kStopsField[static_cast<unsigned char>(*stop)]) return false;
  const auto at = static_cast<std::size_t>(stop - record.data);
  // A zero byte before the end is a character of the field.
  if (*stop == '\0' && at != record.length) return false;
  record.position = at;
  target = value_or_failure(result);
  value_field_start = static_cast<std::size_t>(start - record.data);
  value_field_length = static_cast<std::size_t>(stop - start);
  return true;
}

// What the quick pass makes of a line in the input buffer.
enum class LineScan { kTaken, kNotTaken, kRunsOn };

// The number that the line at `line` holds alone, after blanks, when the
// quick pass takes it: the line taken as the record, the number converted
// and stored as the general path would. kNotTaken, with nothing consumed,
// for anything else, and kRunsOn when the line does not end in the fill.
[[gnu::always_inline]] inline LineScan store_number_from(const char* line, double& target) {
  ConsoleInput& input = standard_input();
  // The fill ends in an LF, no blank, so the loop stops there at the latest.
  const char* start = line;
  while (is_blank(*start)) ++start;
  // A one-digit repeat count r ≥ 1 before the number: the read takes one
  // value, so "r*c" stores c once, as the general way does. A count of 0
  // is malformed, and the general way reports it.
  if (starts_one_digit_count(start)) {
    if (*start < '1' || *start > '9') return LineScan::kNotTaken;
    start += 2;
  }
  DecimalField field;
  const char* const stop = scan_plain_decimal(start, input.buffer_end(), field);
  if (stop != nullptr && stop != input.fill_end()) {
    if (!input.take_line_ending_at(stop)) return LineScan::kNotTaken;
    const auto length = static_cast<std::size_t>(stop - line);
    line_to_copy = line;
    record.length = length;
    record.position = length;
    target = value_or_failure(convert_decimal_field(field, true));
    value_field_start = static_cast<std::size_t>(start - line);
    value_field_length = length - value_field_start;
    return LineScan::kTaken;
  }
  // The number runs on to the fill's end, or the scan stopped short of it:
  // the line runs on when no LF ends it in the fill.
  const auto rest = static_cast<std::size_t>(input.fill_end() - line);
  return std::memchr(line, kLineFeed, rest) == nullptr ? LineScan::kRunsOn : LineScan::kNotTaken;
}

// store_number_from for the next line in the input buffer. A line that runs
// on past the fill, and the next line when the fill is used up, are first
// made whole in the buffer by the request the cut would make, once. False,
// with nothing consumed, where the quick pass does not take the line: it
// is then cut as usual.
[[gnu::always_inline]] inline bool store_number_line(double& target) {
  ConsoleInput& input = standard_input();
  const char* line = input.next_buffered_line();
  for (bool refilled = false;; refilled = true) {
    if (line != nullptr) {
      const LineScan scan = store_number_from(line, target);
      if (scan != LineScan::kRunsOn) return scan == LineScan::kTaken;
    }
    if (refilled || !input.may_refill_for_line()) return false;
    copy_line_to_record();  // before the buffer changes
    line = input.refill_for_line();
    if (line == nullptr) return false;
  }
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

// The value at the scan position when it is no plain number: a repeat count
// first, a null value, a number for the general conversion, or a failure.
// Out of line, so that the common way of read_value stays lean.
[[gnu::noinline]] void read_other_value(double& target) {
  // Without a count the position stays on the character found, so only a
  // record that ends right after "r*" can be at its end here.
  const std::int32_t repeat = scan_repeat_count();
  if (at_end()) return;  // null value after "r*"

  const char c = current();
  if (is_digit(c) || c == '+' || c == '-' ||
      (c == '.' && !is_logical_letter(record.data[record.position + 1]))) {
    // With r ≥ 2 the field would serve the further values of the read; only
    // one is read, so it is stored once.
    if (repeat >= 1 && store_plain_number(target)) return;
    const Field field = take_field();
    target = convert_field(field, true);
    value_field_start = static_cast<std::size_t>(field.text - record.data);
    value_field_length = field.length;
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

// read_value from a record cut first: every line that store_number_line
// does not take. Out of line, so that the common way keeps a lean frame.
[[gnu::noinline]] void read_value_from_record(double& target) {
  copy_line_to_record();  // before the buffer changes
  standard_input().read_record(record);
  find_next_character();
  // Most records start with a plain number.
  if (!starts_one_digit_count(record.data + record.position) && store_plain_number(target)) {
    return;
  }
  read_other_value(target);
}

}  // namespace

const InputRecord& last_input_record() noexcept {
  copy_line_to_record();
  return record;
}

std::string_view last_value_field() noexcept {
  copy_line_to_record();
  return {record.data + value_field_start, value_field_length};
}

void read_value(double& target) {
  value_field_length = 0;
  // Most lines hold one number and lie whole in the input buffer.
  if (store_number_line(target)) return;
  read_value_from_record(target);
}

void read_word(WordLayout decode_layout, WordField& target) {
  value_field_length = 0;
  copy_line_to_record();  // before the buffer changes
  standard_input().read_record(record);
  find_next_character();
  const Field field = take_field();
  if (!scan_word_field(field.text, field.length, decode_layout, target)) {
    report_failure(failures::kMalformedValue);
  }
}

}  // namespace fpshow
