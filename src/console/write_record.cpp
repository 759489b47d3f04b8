// SPDX-License-Identifier: MIT
// The interpreter of record layouts, and write_record's way to the plans.
#include "console/write_record.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "console/console_output.hpp"
#include "console/hex_field.hpp"
#include "console/integer_field.hpp"
#include "console/output_in_progress.hpp"
#include "console/record_buffer.hpp"
#include "console/record_plan.hpp"
#include "failure/failure_code.hpp"
#include "failure/report_failure.hpp"

namespace fpshow {
namespace {

class Composer {
 public:
  Composer(RecordBuffer& record, const OutputValue* values, std::size_t count) noexcept
      : record_(record), values_(values), count_(count) {}

  // Runs the items into the record; false when the values ran out at a field.
  bool run(std::span<const LayoutItem> items) {
    for (const LayoutItem& item : items) {
      switch (item.kind) {
        case LayoutItem::Kind::kLiteral: {
          char* columns = record_.claim(item.text.size());
          std::memcpy(columns, item.text.data(), item.text.size());
          record_.commit(item.text.size());
          break;
        }
        case LayoutItem::Kind::kColumnSkip:
          record_.skip(item.size);
          break;
        case LayoutItem::Kind::kIntegerField:
        case LayoutItem::Kind::kHexField: {
          const std::size_t left = count_ - next_;
          if (item.count <= left) {
            fields(item, item.count);
          } else {
            fields(item, left);
            return false;
          }
          break;
        }
        case LayoutItem::Kind::kGroup:
          for (std::uint16_t pass = 0; pass < item.count; ++pass) {
            if (!run(item.group())) return false;
          }
          break;
        case LayoutItem::Kind::kStayOnLine:
          record_.stay_on_line();
          break;
      }
    }
    return true;
  }

  bool values_left() const noexcept { return next_ < count_; }

  // Whether a field has taken a value since the start or the last reversion.
  bool took_value() const noexcept { return took_value_; }
  void revert() noexcept { took_value_ = false; }

 private:
  // The next n values into n consecutive fields of the item.
  void fields(const LayoutItem& item, std::size_t n) {
    if (n == 0) return;
    const std::size_t width = item.size;
    // A run that reaches beyond the record goes field by field, so that the
    // failure is the one of the first field that fails; a single field that
    // does not fit fails in claim().
    if (n > 1 && !record_.fits(n * width)) {
      for (std::size_t k = 0; k < n; ++k) fields(item, 1);
      return;
    }
    char* columns = record_.claim(n * width);
    const OutputValue* value = values_ + next_;
    if (item.kind == LayoutItem::Kind::kIntegerField) {
      for (std::size_t k = 0; k < n; ++k, columns += width) {
        if (value[k].kind != OutputValue::Kind::kInteger4) real_in_integer_field(k * width, k);
        edit_integer_field_inline(value[k].as_integer(), width, item.min_digits, columns);
      }
    } else {
      for (std::size_t k = 0; k < n; ++k, columns += width) {
        edit_hex_field(value[k].word.bytes(), width, columns);
      }
    }
    record_.commit(n * width);
    next_ += n;
    took_value_ = true;
  }

  // The fields before the failing one stand written, as if edited one by one.
  [[noreturn]] void real_in_integer_field(std::size_t written_columns, std::size_t written_fields) {
    record_.commit(written_columns);
    next_ += written_fields;
    took_value_ = took_value_ || written_fields > 0;
    report_failure(failures::kRealInIntegerField);
  }

  RecordBuffer& record_;
  const OutputValue* values_;
  std::size_t count_;
  std::size_t next_ = 0;
  bool took_value_ = false;
};

}  // namespace

namespace detail {

// Out of line, so that its frame and stack check stay off the planned path.
[[gnu::noinline]] void write_record_unplanned(const RecordLayout& layout, const OutputValue* values,
                                              std::size_t count) {
  RecordBuffer& record = record_buffer();
  Composer composer(record, values, count);
  std::span<const LayoutItem> items = layout.items();
  for (;;) {
    record.begin();
    const bool completed = composer.run(items);
    if (completed && composer.values_left()) {
      if (!composer.took_value()) report_failure(failures::kLayoutWithoutField);
      record.write_out();
      composer.revert();
      items = layout.items().subspan(layout.reversion_point());
      continue;
    }
    // The values ran out, at a field or with the layout.
    record.write_out();
    return;
  }
}

[[gnu::noinline]] void write_record_in_full(const RecordLayout& layout, const OutputValue* values,
                                            std::size_t count) {
  const OutputInProgress in_progress;
  RecordPlan* plan = plan_for(layout);
  if (plan != nullptr && plan->write(values, count)) return;
  write_record_unplanned(layout, values, count);
}

}  // namespace detail

// The common case first, with no call before the record is composed: the
// expected plan, the standard stream set up and buffered (and therefore
// registered as the failure entry's channel), no other output in progress;
// the plan's writer goes on from there. Anything else goes the full way,
// from the start.
void write_record(const RecordLayout& layout, const OutputValue* values, std::size_t count) {
  RecordPlan* const plan = detail::last_plan->follower();
  if (plan->takes(layout, count) && detail::standard_stream.is_set_up_and_buffered() &&
      !OutputInProgress::active()) {
    plan->writer()(layout, values, count, plan);
    return;
  }
  detail::write_record_in_full(layout, values, count);
}

void write_record(const RecordLayout& layout, OutputValue* values, std::size_t count,
                  DigitWord digits) {
  RecordPlan* const plan = detail::last_plan->follower();
  if (plan->takes_word(layout, count, digits.first) &&
      detail::standard_stream.is_set_up_and_buffered() && !OutputInProgress::active()) {
    plan->word_writer()(layout, values, count, digits.word, plan);
    return;
  }
  spread_digit_word(digits.word, values + digits.first);
  write_record(layout, values, count);
}

}  // namespace fpshow
