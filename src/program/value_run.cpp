// SPDX-License-Identifier: MIT
#include "program/value_run.hpp"

#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "console/console_input.hpp"
#include "console/console_output.hpp"
#include "console/large_requests.hpp"
#include "console/read_value.hpp"
#include "failure/failure_code.hpp"
#include "failure/failure_outcome.hpp"
#include "failure/failure_state.hpp"
#include "failure/failure_system.hpp"
#include "failure/recovery.hpp"
#include "failure/report_failure.hpp"
#include "failure/statement.hpp"
#include "numeric/turn_analysis.hpp"
#include "numeric/word_decoding.hpp"
#include "program/analysis_texts.hpp"
#include "program/dialogue_diagnostic.hpp"
#include "program/failure_line.hpp"
#include "program/file_operand_hint.hpp"
#include "program/input_prompt.hpp"
#include "program/program_end.hpp"
#include "program/program_messages.hpp"
#include "program/report_keeper.hpp"
#include "program/value_inspection.hpp"
#include "program/value_line.hpp"
#include "program/value_records.hpp"

namespace fpshow {
namespace {

// After a value abandoned by a failure: the next statement starts afresh. A
// break still pending is reported at the end of that statement.
void forget_value_failure() noexcept {
  FailureState& state = failure_state();
  state.clear(FailureState::kFailureReported);
  state.clear(FailureState::kStatementActive);
}

// A failure after which no value can follow: a break, a failed read or
// write (an end of input is told apart by the caller).
bool ends_run(FailureCode code) noexcept {
  return code == failures::kBreak || code == failures::kStreamCondition ||
         standard_output().has_failed();
}

// Where a value comes from, for its line: an operand and its position...
struct OperandPlace {
  std::uint64_t position;
  const char* text;
  // Of the value shown, or of the one a failure abandoned.
  std::uint64_t line() const noexcept { return position; }
  std::string_view input() const noexcept { return text; }
  std::uint64_t line(FailureCode) const noexcept { return position; }
  std::string_view input(FailureCode) const noexcept { return text; }
  // "fpshow: '1,5': ", what and the text it names in quotes (when there is
  // one), on standard error.
  void message(std::string_view what, std::string_view text_named) const noexcept {
    char operand_area[kQuotedTextArea];
    char named_area[kQuotedTextArea];
    const std::string_view quote = text_named.empty() ? "" : "'";
    write_program_message({"'", message_text(text, operand_area, sizeof operand_area), "': ", what,
                           quote, message_text(text_named, named_area, sizeof named_area), quote});
  }
};

// ...or the record of standard input that the read stopped in; for a read
// that failed, the line it was to read, whose text never came.
// The shown value's line and input are asked for without a failure code:
// an empty std::optional built for them costs a stalled load on every value.
struct InputPlace {
  std::uint64_t line() const noexcept { return standard_input().line_number(); }
  std::string_view input() const noexcept {
    const InputRecord& record = last_input_record();
    return {record.data, record.length};
  }
  std::uint64_t line(FailureCode failure) const noexcept { return failed_input_line(failure); }
  std::string_view input(FailureCode failure) const noexcept {
    return is_read_failure(failure) ? std::string_view{} : input();
  }
  // "fpshow: line 3: " and the same.
  void message(std::string_view what, std::string_view text_named) const noexcept {
    char number[20];
    char named_area[kQuotedTextArea];
    const std::to_chars_result end =
        std::to_chars(number, number + sizeof number, standard_input().line_number());
    const std::string_view quote = text_named.empty() ? "" : "'";
    write_program_message(
        {"line ", std::string_view(number, static_cast<std::size_t>(end.ptr - number)), ": ", what,
         quote, message_text(text_named, named_area, sizeof named_area), quote});
  }
};

// Text the reader passed over after the value it read, named on standard
// error: a decimal comma or a second value on the line would otherwise be
// lost without a word. The value is shown as read.
template <class Place>
void warn_dropped_text(const Place& place, bool word) noexcept {
  // A line cut at the record length loses its end unseen, whatever was
  // read before it.
  const char* condition = standard_input().condition();
  if (condition != nullptr && std::strcmp(condition, status_text::kRecordTruncated) == 0) {
    place.message("line longer than 1024 characters: its end is not read", {});
  }
  const std::string_view dropped = text_after_value();
  if (dropped.empty()) return;
  place.message(word ? "ignored after the word: " : "ignored after the number: ", dropped);
}

class ValueRun {
 public:
  ValueRun(OutputFormat format, const ValueOptions& options,
           ReportKeeper::Mode records_mode = ReportKeeper::Mode::kPassOn)
      : format_(format),
        options_(options),
        keeper_(format == OutputFormat::kRecords ? records_mode : ReportKeeper::Mode::kHold) {}

  // False when it could not be written.
  bool write_header() {
    return !run_guarded([&] { run_statement([&] { write_header_line(format_, groups()); }); });
  }

  // Reads and shows one value. Empty when it was shown, otherwise the code
  // of the failure, which has been reported.
  template <class Place>
  std::optional<FailureCode> show_value(const Place& place) {
    const std::optional<FailureCode> failure = run_guarded([&] {
      if (options_.decode) {
        show_word(place);
      } else {
        show_number(place);
      }
    });
    if (failure) forget_value_failure();
    return failure;
  }

  // The last failure as a line of the format (the records have its report
  // line already). False when no more can be written.
  template <class Place>
  bool write_failure(const Place& place, FailureCode failure) {
    if (standard_output().has_failed()) return false;
    if (format_ == OutputFormat::kRecords) return true;
    fields.start_failure(place.line(failure), place.input(failure), keeper_.label(),
                         keeper_.message());
    const bool written =
        !run_guarded([&] { run_statement([&] { write_field_line(format_, fields, groups()); }); });
    if (!written) forget_value_failure();
    return written;
  }

  // For an operand that ended before any value: its report, that it holds
  // no number. Returns the code.
  FailureCode report_no_number() {
    const std::optional<FailureCode> failure =
        run_guarded([] { run_statement([] { report_failure(failures::kNoNumber); }); });
    forget_value_failure();
    return failure.value_or(failures::kNoNumber);
  }

  const ReportKeeper& keeper() const noexcept { return keeper_; }

 private:
  unsigned groups() const noexcept { return groups_; }

  template <class Place>
  void show_number(const Place& place) {
    run_statement([&] { read_number(storage_.Y); });
    warn_dropped_text(place, false);
    TurnAnalysis& analysis = texts_->analysis;
    analyse_turn(storage_, analysis, options_.layouts);
    if (format_ == OutputFormat::kRecords) {
      write_value_records(analysis);
      if (options_.explain) {
        value_inspection.compose(storage_.Y, &analysis.E, last_value_field(), &last_value_scan(),
                                 options_);
        value_inspection.write_lines();
      }
      return;
    }
    // The fields point into `texts`, which the next value composes anew.
    AnalysisTexts& texts = texts_->analysis_texts;
    compose_analysis_texts(analysis, texts);
    fields.start_value(place.line(), place.input(), analysis, texts);
    if (options_.explain) {
      value_inspection.compose(storage_.Y, &analysis.E, last_value_field(), &last_value_scan(),
                               options_);
      value_inspection.add_fields(fields);
    }
    run_statement([&] { write_field_line(format_, fields, groups()); });
  }

  // A word is shown whatever its class; the dialogue's analysis follows for
  // the values it can analyse.
  template <class Place>
  void show_word(const Place& place) {
    WordField field;
    run_statement([&] { read_word(options_.decode_layout, field); });
    warn_dropped_text(place, true);
    const DecodedWord word = decode_word(field.word, field.layout);
    const AnalysisRefusal refusal = analysis_refusal(word.value);
    word_inspection.compose(word, refusal);
    const bool analysed = refusal == AnalysisRefusal::kNone;
    if (format_ == OutputFormat::kRecords) {
      word_inspection.write_lines();
    }
    TurnAnalysis& analysis = texts_->analysis;
    if (analysed) {
      storage_.Y = word.value;
      analyse_turn(storage_, analysis, options_.layouts);
    }
    const std::int32_t* E = analysed ? &analysis.E : nullptr;
    if (format_ == OutputFormat::kRecords) {
      if (analysed) write_value_records(analysis);
      if (options_.explain) {
        value_inspection.compose(word.value, E, {}, nullptr, options_);
        value_inspection.write_lines();
      }
      return;
    }
    // The fields point into `texts`, which the next value composes anew.
    AnalysisTexts& texts = texts_->analysis_texts;
    if (analysed) {
      compose_analysis_texts(analysis, texts);
      fields.start_value(place.line(), place.input(), analysis, texts);
    } else {
      fields.start_unanalysed_value(place.line(), place.input());
    }
    word_inspection.add_fields(fields);
    if (options_.explain) {
      value_inspection.compose(word.value, E, {}, nullptr, options_);
      value_inspection.add_fields(fields);
    }
    run_statement([&] { write_field_line(format_, fields, groups()); });
  }

  OutputFormat format_;
  ValueOptions options_;
  unsigned groups_ = field_groups(options_);  // the TSV columns, from the options alone
  ReportKeeper keeper_;
  CycleStorage storage_;
  // The analysis, texts and fields of the value in hand, taken once for
  // the run: not on the stack, which a small limit may leave too little
  // for, and not in the static data, which counts against a data limit
  // from the start even in the dialogue.
  struct ValueTexts {
    TurnAnalysis analysis;
    AnalysisTexts analysis_texts;
    WordInspection word_inspection;
    ValueInspection value_inspection;
    FieldLine fields;
  };
  std::unique_ptr<ValueTexts> texts_ = std::make_unique<ValueTexts>();
  WordInspection& word_inspection = texts_->word_inspection;
  ValueInspection& value_inspection = texts_->value_inspection;
  FieldLine& fields = texts_->fields;
};

void start_run() {
  standard_output().reset(1);
  start_failure_system();
}

// Ends the run as the dialogue ends: the units closed, the signals given
// back. Before the streams' large buffers are given up.
int end_run(bool all_shown) {
  forget_reported_failures();
  return close_down(all_shown ? kExitEndOfInput : kExitFailure);
}

// The values of standard input to its end, in the run; false when the run
// is to stop (a break, a failed read or write).
bool show_input_values(ValueRun& run, bool& all_shown) {
  const InputPlace place;
  while (!standard_output().has_failed()) {
    const std::optional<FailureCode> failure = run.show_value(place);
    if (!failure) continue;
    // The end of the input between two values is the normal end of the
    // run; inside a value it is a failure of that value.
    if (run.keeper().is_end_between_values()) return true;
    all_shown = false;
    if (!run.write_failure(place, *failure)) return false;
    // Ended inside a value, the input is still at its end.
    if (run.keeper().is_end_of_input()) return true;
    if (ends_run(*failure)) return false;
  }
  return false;
}

}  // namespace

int run_operands(std::span<const char* const> operands, OutputFormat format,
                 const ValueOptions& options) {
  start_run();
  const LargeRequests requests;
  bool all_shown = true;
  {
    // The end of the input between values is held: an operand "-" ends so,
    // and an operand with no value in it is reported as holding no number.
    ValueRun run(format, options, ReportKeeper::Mode::kHoldEndOfInput);
    all_shown = run.write_header();
    std::uint64_t position = 0;
    for (const char* operand : operands) {
      if (standard_output().has_failed()) break;
      ++position;
      if (std::strcmp(operand, "-") == 0) {
        standard_input().reset(0);
        show_input_prompt(options);
        if (!show_input_values(run, all_shown)) break;
        continue;
      }
      const OperandPlace place{position, operand};
      standard_input().reset_to_text(operand, std::strlen(operand));
      std::optional<FailureCode> failure = run.show_value(place);
      if (!failure) continue;
      if (run.keeper().is_end_between_values()) failure = run.report_no_number();
      all_shown = false;
      // An operand whose input ends inside a value, an open "(1,", ends
      // as an empty input would: the next operand goes on.
      const bool stop = ends_run(*failure) && !run.keeper().is_end_of_input();
      const bool written = run.write_failure(place, *failure);
      copy_operand_failure_to_error(run.keeper(), operand);
      hint_file_operand(operand);
      if (!written || stop) break;
    }
  }
  standard_input().reset(0);
  return end_run(all_shown);
}

int run_input_lines(OutputFormat format, const ValueOptions& options) {
  start_run();
  standard_input().reset(0);
  const LargeRequests requests;
  bool all_shown = true;
  {
    // In the records, every failure has its report line, but the end of
    // the input ends the run as it does the line formats: unreported.
    ValueRun run(format, options, ReportKeeper::Mode::kHoldEndOfInput);
    all_shown = run.write_header();
    show_input_prompt(options);
    show_input_values(run, all_shown);
  }
  return end_run(all_shown);
}

}  // namespace fpshow
