// SPDX-License-Identifier: MIT
#include "console/record_plan.hpp"

#include <algorithm>
#include <iterator>

#include "console/in_line_writers.hpp"
#include "console/write_record.hpp"

namespace fpshow {

// Turns the first pass of a layout into a ready-made record text plus field positions, then writes
// records by filling in a copy of that text. build() walks the items once, placing literals and
// sorting fields into hexadecimal slots, integer slots and digit runs, from which groups of four
// are then taken. write() copies the text, edits the values into the copy and sends it out, or
// returns false to leave the record to the caller. plan_for() picks the plan from a fixed table,
// trying the last plan's follower before searching.
void RecordPlan::build(const RecordLayout& layout) noexcept {
  items_ = layout.items();
  const PassShape shape = pass_shape(layout);
  std::memset(text_, ' ', sizeof text_);
  // add() counts up from the members' initial values, so build() needs a plan that is new or
  // cleared. A pass that does not fit skips this, leaving the counts at 0.
  if (shape.planned) add(layout.items());
  // The line terminator follows the record end, so that a buffered stream
  // takes the record in one piece.
  text_[record_end_] = '\r';
  // Stored even for a record that stays on its line; buffered_size_ decides whether it is sent.
  // With 20 columns the size is 22, or 20 when staying on the line.
  text_[record_end_ + 1] = '\n';
  if (shape.planned) find_binary_quads();
  buffered_size_ = record_end_ + (stay_on_line_ ? 0 : 2);
  // kNoCount makes write() refuse the calls for a plan that does not fit.
  planned_count_ = shape.planned ? value_count_ : kNoCount;
  if (!shape.in_line) {
    in_line_ = InLine::kNone;
  } else if (value_count_ == 0) {
    in_line_ = InLine::kText;
  } else {
    // In-line plans have digit runs in multiples of four, so no digits are left outside the quads
    // here.
    in_line_ = quad_count_ != 0 ? InLine::kQuads : InLine::kFields;
  }
}

bool RecordPlan::write(const OutputValue* values, std::size_t count) {
  if (count != planned_count_) return false;
  // Editing a local copy keeps text_ reusable, and a refusal halfway through the fields leaves
  // nothing written to the output.
  char record[ConsoleOutput::kStagingSize];
  std::memcpy(record, text_, sizeof text_);
  if (count != 0 && !edit_fields(values, record)) return false;
  ConsoleOutput& output = standard_output();
  if (output.is_buffered()) {
    output.write_staged(record, buffered_size_);
  } else {
    write_unbuffered(output, record);
  }
  return true;
}

bool RecordPlan::edit_fields(const OutputValue* values, char* record) noexcept {
  if (quad_count_ != 0 && !write_quads<false>(values, record)) return false;
  for (std::size_t r = 0; r < digit_run_count_; ++r) {
    if (!write_digits(digit_runs_[r], values, record)) return false;
  }
  return edit_other_fields<false>(values, record);
}

void RecordPlan::add(std::span<const LayoutItem> items) noexcept {
  // pass_shape has found that the pass fits: every item goes in.
  for (const LayoutItem& item : items) {
    switch (item.kind) {
      case LayoutItem::Kind::kLiteral:
        std::memcpy(text_ + (position_ - 1), item.text.data(), item.text.size());
        advance(item.text.size());
        break;
      // A skip moves position_ but not record_end_, so trailing skips do not lengthen the record.
      // After 9 columns, a skip of 5 leaves the end at 9; a literal of 3 then makes it 17.
      case LayoutItem::Kind::kColumnSkip:
        // Beyond the plan's columns nothing more can be written in it.
        position_ =
            position_ + item.size > kPlanColumns + 1 ? kPlanColumns + 1 : position_ + item.size;
        break;
      case LayoutItem::Kind::kIntegerField:
      case LayoutItem::Kind::kHexField:
        for (std::uint16_t k = 0; k < item.count; ++k) add_field(item);
        break;
      case LayoutItem::Kind::kGroup:
        // Groups are unrolled: a count of 3 over two fields gives six fields, each with its own
        // value index and column.
        for (std::uint16_t pass = 0; pass < item.count; ++pass) add(item.group());
        break;
      case LayoutItem::Kind::kStayOnLine:
        stay_on_line_ = true;
        break;
    }
  }
}

void RecordPlan::add_field(const LayoutItem& item) noexcept {
  const std::size_t column = position_ - 1;
  if (item.kind == LayoutItem::Kind::kIntegerField && item.size == 1 && item.min_digits == 1) {
    DigitRun* last = digit_run_count_ > 0 ? &digit_runs_[digit_run_count_ - 1] : nullptr;
    // A run needs consecutive values, not adjacent columns, so a literal in between does not end
    // it. With digits at values 0 to 3 and a hexadecimal field at 4, a digit at 5 starts a new
    // run, since 0 + 4 is not 5.
    if (last != nullptr && last->value + last->length == value_count_) {
      ++last->length;
    } else {
      digit_runs_[digit_run_count_++] = {static_cast<std::uint8_t>(value_count_),
                                         static_cast<std::uint8_t>(digit_slot_count_), 1};
    }
    digit_columns_[digit_slot_count_++] = static_cast<std::uint8_t>(column);
  } else {
    const FieldSlot field = {static_cast<std::uint16_t>(value_count_),
                             static_cast<std::uint16_t>(column), item.size, item.min_digits};
    if (item.kind == LayoutItem::Kind::kHexField) {
      fields_[hex_count_++] = field;
    } else {
      // Both kinds share one array, filled from opposite ends; they cannot meet because the pass
      // has at most kPlanFields fields.
      fields_[kPlanFields - 1 - integer_count_++] = field;
    }
  }
  ++value_count_;
  advance(item.size);
}

void RecordPlan::write_unbuffered(ConsoleOutput& output, const char* record) const {
  if (record_end_ > 0) output.write(record, record_end_);
  if (!stay_on_line_) output.write(record + record_end_, 2);
}

void RecordPlan::find_binary_quads() noexcept {
  DigitRun runs[kPlanFields];
  std::uint8_t columns[kPlanFields];
  const std::size_t run_count = digit_run_count_;
  // The runs are rebuilt in their own arrays below, so the loop has to read from copies.
  std::copy_n(digit_runs_, run_count, runs);
  std::copy_n(digit_columns_, digit_slot_count_, columns);
  digit_run_count_ = 0;
  digit_slot_count_ = 0;
  for (std::size_t r = 0; r < run_count; ++r) {
    const DigitRun& run = runs[r];
    const std::uint8_t* column = columns + run.slot;
    std::size_t k = 0;
    while (k < run.length) {
      // A run over values 0 to 9 gives quads at 0 and 4 and leaves values 8 and 9 as a run of two.
      if (k + 4 <= run.length) {
        const bool adjacent = column[k + 1] == column[k] + 1 && column[k + 2] == column[k] + 2 &&
                              column[k + 3] == column[k] + 3;
        quads_[quad_count_++] = {static_cast<std::uint8_t>(run.value + k),
                                 adjacent,
                                 {column[k], column[k + 1], column[k + 2], column[k + 3]}};
        k += 4;
        continue;
      }
      const std::size_t value = run.value + k;
      DigitRun* last = digit_run_count_ > 0 ? &digit_runs_[digit_run_count_ - 1] : nullptr;
      if (last != nullptr && last->value + last->length == value &&
          last->slot + last->length == digit_slot_count_) {
        ++last->length;
      } else {
        digit_runs_[digit_run_count_++] = {static_cast<std::uint8_t>(value),
                                           static_cast<std::uint8_t>(digit_slot_count_), 1};
      }
      digit_columns_[digit_slot_count_++] = column[k];
      ++k;
    }
  }
  // The binary digits of the dialogue: eight quads taking 32 consecutive
  // values.
  binary_word_ = quad_count_ == 8;
  // Quad q must start 4 * q values after the first; another field's value between two quads rules
  // out the single word.
  for (std::size_t q = 0; q < quad_count_ && binary_word_; ++q) {
    binary_word_ = quads_[q].value == quads_[0].value + 4 * q;
  }
}

// Rewrites the four columns of each quad, replacing provisional text: a first value of 3 followed
// by zeros had been stored as 1100.
bool RecordPlan::write_quads_field_by_field(const OutputValue* values, char* record) noexcept {
  for (std::size_t q = 0; q < quad_count_; ++q) {
    const OutputValue* value = values + quads_[q].value;
    for (std::size_t k = 0; k < 4; ++k) {
      if (value[k].kind != OutputValue::Kind::kInteger4) return false;
      edit_integer_field(value[k].as_integer(), 1, 1, record + quads_[q].column[k]);
    }
  }
  return true;
}

bool RecordPlan::write_digits(const DigitRun& run, const OutputValue* values,
                              char* record) noexcept {
  const OutputValue* value = values + run.value;
  const std::uint8_t* columns = digit_columns_ + run.slot;
  const std::size_t length = run.length;
  std::uint32_t other = 0;
  for (std::size_t k = 0; k < length; ++k) {
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295, which is above
    // 9.
    const auto digit = static_cast<std::uint32_t>(value[k].as_integer());
    other |= static_cast<std::uint32_t>(value[k].kind != OutputValue::Kind::kInteger4) |
             static_cast<std::uint32_t>(digit > 9u);
    record[columns[k]] = static_cast<char>('0' + digit);
  }
  if (other == 0) return true;
  // Some characters stored above may not be digits, so the whole run is edited again. A false
  // return leaves the copy partly edited, and write() drops it.
  for (std::size_t k = 0; k < length; ++k) {
    if (value[k].kind != OutputValue::Kind::kInteger4) return false;
    edit_integer_field(value[k].as_integer(), 1, 1, record + columns[k]);
  }
  return true;
}

namespace {

RecordPlan plans[kPlanCount];
std::size_t plans_made = 0;

// The plan for a layout, made if there is none and there is room for it.
RecordPlan* find_plan(const RecordLayout& layout) noexcept {
  for (std::size_t k = 0; k < plans_made; ++k) {
    if (plans[k].serves(layout)) return &plans[k];
  }
  // Plans are not evicted: once the table is full, a further layout gets null each time.
  if (plans_made == std::size(plans)) return nullptr;
  RecordPlan* made = &plans[plans_made++];
  made->build(layout);
  // The writers are chosen from the finished plan, and set_word_writer() reads its first quad, so
  // both must come after build().
  made->set_writer(in_line_writer_for(*made));
  made->set_word_writer(in_line_word_writer_for(*made));
  return made;
}

}  // namespace

namespace detail {

// Points at a table entry even before a plan is made, so plan_for() can follow it without a null
// test.
RecordPlan* last_plan = &plans[0];

bool has_plan(const RecordLayout& layout) noexcept {
  for (std::size_t k = 0; k < plans_made; ++k) {
    // An unusable plan keeps its table entry, so finding one is not enough.
    if (plans[k].serves(layout)) return plans[k].usable();
  }
  return false;
}

bool plan_writes_in_line(const RecordLayout& layout) noexcept {
  for (std::size_t k = 0; k < plans_made; ++k) {
    if (plans[k].serves(layout)) return plans[k].in_line() != RecordPlan::InLine::kNone;
  }
  return false;
}

void forget_plans() noexcept {
  // Clearing resets the counts that build() adds to and makes each plan its own follower again.
  for (RecordPlan& plan : plans) plan.clear();
  plans_made = 0;
  last_plan = &plans[0];
}

}  // namespace detail

RecordPlan* plan_for(const RecordLayout& layout) noexcept {
  // The dialogue writes its records in a fixed round, so the follower of
  // the plan last used is the one at the first try.
  RecordPlan* plan = detail::last_plan->follower();
  if (!plan->serves(layout)) {
    plan = find_plan(layout);
    if (plan == nullptr) return nullptr;
    // Must come before last_plan changes, so that the link goes into the previous plan. Once
    // layouts A, B, C have gone round and A comes again, each step hits at the first try. A null
    // plan leaves the links as they were.
    detail::last_plan->set_follower(plan);
  }
  detail::last_plan = plan;
  return plan;
}

}  // namespace fpshow
