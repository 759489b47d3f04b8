// SPDX-License-Identifier: MIT
#include "console/in_line_writers.hpp"

#include <cstddef>
#include <type_traits>

#include "console/console_output.hpp"
#include "console/digit_word.hpp"
#include "console/output_in_progress.hpp"
#include "console/write_record.hpp"

namespace fpshow {
namespace {

// The full requests after a record taken by the in-line path when the
// buffer has no room for another (in the dialogue, the next read request or
// the loop sends them before it comes to that), under the mark of the
// output in progress as the record itself.
[[gnu::noinline]] void send_full_buffers_of_record() {
  const OutputInProgress in_progress;
  detail::standard_stream.send_full_buffers();
}

// The record composed in place by the in-line path taken by the stream.
inline void take_in_line(RecordPlan* plan) {
  detail::last_plan = plan;
  if (detail::standard_stream.commit_staged(plan->buffered_size())) send_full_buffers_of_record();
}

// Anything a writer cannot do starts over on the full path. The text is
// copied in a size fixed for each writer.
template <std::size_t kTextSize>
void write_text_in_line(const RecordLayout&, const OutputValue*, std::size_t, RecordPlan* plan) {
  plan->copy_text<kTextSize>(detail::standard_stream.staging_area());
  take_in_line(plan);
}

template <RecordPlan::InLine kKind, std::size_t kTextSize, RecordPlan::Fields kFieldsEdited>
[[gnu::noinline]] void write_fields_in_line(const RecordLayout& layout, const OutputValue* values,
                                            std::size_t count, RecordPlan* plan) {
  if (!plan->compose_in_line<kKind, kTextSize, kFieldsEdited>(
          values, detail::standard_stream.staging_area())) {
    detail::write_record_in_full(layout, values, count);
    return;
  }
  take_in_line(plan);
}

// write_fields_in_line for binary digits held in one word; a record the
// in-line path cannot take has them made into values for the full path.
template <std::size_t kTextSize, RecordPlan::Fields kFieldsEdited>
[[gnu::noinline]] void write_word_in_line(const RecordLayout& layout, OutputValue* values,
                                          std::size_t count, std::uint32_t word, RecordPlan* plan) {
  if (!plan->compose_from_word<kTextSize, kFieldsEdited>(word, values,
                                                         detail::standard_stream.staging_area())) {
    spread_digit_word(word, values + plan->digit_word_first());
    detail::write_record_in_full(layout, values, count);
    return;
  }
  take_in_line(plan);
}

template <std::size_t kTextSize>
RecordPlan::WordWriter word_writer_of(RecordPlan::Fields fields) noexcept {
  using Fields = RecordPlan::Fields;
  return fields == Fields::kOneInteger ? write_word_in_line<kTextSize, Fields::kOneInteger>
                                       : write_word_in_line<kTextSize, Fields::kAny>;
}

void write_in_full(const RecordLayout& layout, const OutputValue* values, std::size_t count,
                   RecordPlan*) {
  detail::write_record_in_full(layout, values, count);
}

// The writers of a record's only field are those of the dialogue: a
// hexadecimal field alone, an exponent's field beside the binary digits.
template <std::size_t kTextSize>
RecordPlan::Writer writer_of(RecordPlan::InLine kind, RecordPlan::Fields fields) noexcept {
  using InLine = RecordPlan::InLine;
  using Fields = RecordPlan::Fields;
  switch (kind) {
    case InLine::kText:
      return write_text_in_line<kTextSize>;
    case InLine::kFields:
      return fields == Fields::kOneHex
                 ? write_fields_in_line<InLine::kFields, kTextSize, Fields::kOneHex>
                 : write_fields_in_line<InLine::kFields, kTextSize, Fields::kAny>;
    case InLine::kQuads:
      return fields == Fields::kOneInteger
                 ? write_fields_in_line<InLine::kQuads, kTextSize, Fields::kOneInteger>
                 : write_fields_in_line<InLine::kQuads, kTextSize, Fields::kAny>;
    case InLine::kNone:
      break;
  }
  return write_in_full;
}

}  // namespace

RecordPlan::Writer in_line_writer_for(const RecordPlan& plan) noexcept {
  switch (plan.text_size()) {
    case 32:
      return writer_of<32>(plan.in_line(), plan.other_fields());
    case 64:
      return writer_of<64>(plan.in_line(), plan.other_fields());
    default:
      return writer_of<ConsoleOutput::kStagingSize>(plan.in_line(), plan.other_fields());
  }
}

RecordPlan::WordWriter in_line_word_writer_for(const RecordPlan& plan) noexcept {
  if (plan.in_line() != RecordPlan::InLine::kQuads || !plan.takes_digit_words()) return nullptr;
  switch (plan.text_size()) {
    case 32:
      return word_writer_of<32>(plan.other_fields());
    case 64:
      return word_writer_of<64>(plan.other_fields());
    default:
      return word_writer_of<ConsoleOutput::kStagingSize>(plan.other_fields());
  }
}

}  // namespace fpshow
