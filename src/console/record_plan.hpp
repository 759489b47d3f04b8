// SPDX-License-Identifier: MIT
#pragma once
// The first pass of a layout interpreted once into what every call with
// exactly as many values as the pass has fields composes: the record's
// literal text in its columns (blanks elsewhere), every field's column and
// editing, the record end and the stay-on-line flag. Such a call copies the
// text where the record is composed (in place in the stream's buffer on the
// in-line path), edits the values into the field columns and writes the
// record out. Literal columns are never written by a field, and fields do
// not overlap, so the order of editing is free: the one-column digit
// fields, the bulk of the dialogue, go first, four at a time. Which layouts
// a plan serves, and which it composes in line, is pass_shape's rule
// (record_layout.hpp).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "console/console_output.hpp"
#include "console/hex_field.hpp"
#include "console/integer_field.hpp"
#include "console/output_value.hpp"
#include "console/record_layout.hpp"
#include "numeric/digit_texts.hpp"

namespace fpshow {

class RecordPlan {
 public:
  // Makes the plan of the layout's first pass; an unusable plan (the pass
  // does not fit) leaves the layout to the general path for good.
  void build(const RecordLayout& layout) noexcept;

  // Back to a plan not made yet, followed by itself.
  void clear() noexcept {
    *this = RecordPlan{};
    follower_ = this;
  }

  // The plan used after this one the last time, where the next record most
  // likely goes; itself before any other has followed it.
  RecordPlan* follower() const noexcept { return follower_; }
  void set_follower(RecordPlan* plan) noexcept { follower_ = plan; }

  bool usable() const noexcept { return planned_count_ != kNoCount; }

  // Whether this is the plan of the layout's items. The items are constant
  // data in static storage (a layout takes them at compile time), so their
  // place identifies them whichever RecordLayout object refers to them.
  bool serves(const RecordLayout& layout) const noexcept {
    return items_.data() == layout.items().data() && items_.size() == layout.items().size();
  }

  // Whether the plan's in-line writer may take the call. The place of the
  // items alone tells the layout: a layout takes a whole array of them, so
  // two arrays that start at one place are one array of one size.
  bool takes(const RecordLayout& layout, std::size_t count) const noexcept {
    return items_.data() == layout.items().data() && count == planned_count_;
  }

  // takes() for a call whose binary digits are held in one word from value
  // first on: a plan whose quads are 32 values in a row from there.
  bool takes_word(const RecordLayout& layout, std::size_t count, std::size_t first) const noexcept {
    return items_.data() == layout.items().data() && count == planned_count_ &&
           first == word_first_;
  }

  // Writes the record when count matches the plan; false (nothing written)
  // when the general path must do it: another count, or a real value for
  // an integer field, whose failure the general path reports.
  bool write(const OutputValue* values, std::size_t count);

  // How the in-line path composes the plan's records, chosen when the plan
  // is made.
  enum class InLine : std::uint8_t {
    kNone,    // never: write() or the general path does them
    kText,    // no fields: the text alone
    kFields,  // hexadecimal fields of 4, 6 or 8 columns and integer fields of 4
    kQuads,   // quads of digits, then kFields' fields
  };
  InLine in_line() const noexcept { return in_line_; }
  std::size_t buffered_size() const noexcept { return buffered_size_; }

  // The in-line path's writer for the plan, set once the plan is made:
  // write_record goes on there after its tests, with the plan.
  using Writer = void (*)(const RecordLayout&, const OutputValue*, std::size_t, RecordPlan*);
  Writer writer() const noexcept { return writer_; }
  void set_writer(Writer chosen) noexcept { writer_ = chosen; }

  // The writer for calls whose binary digits are held in one word, for a
  // plan that takes them so (takes_word): it composes them from the word.
  using WordWriter = void (*)(const RecordLayout&, OutputValue*, std::size_t, std::uint32_t,
                              RecordPlan*);
  WordWriter word_writer() const noexcept { return word_writer_; }
  void set_word_writer(WordWriter chosen) noexcept {
    word_writer_ = chosen;
    word_first_ = chosen != nullptr ? quads_[0].value : kNoCount;
  }
  // Whether the plan's quads are 32 binary digits in a row, which a word
  // writer can take.
  bool takes_digit_words() const noexcept { return binary_word_; }
  std::size_t digit_word_first() const noexcept { return quads_[0].value; }

  // The fields other than the digits as the in-line path edits them: in
  // loops over their kinds, or, in writers of their own, a record's only
  // one, without the loops (a hexadecimal field of 8 columns, or an
  // integer field).
  enum class Fields : std::uint8_t { kAny, kOneHex, kOneInteger };
  Fields other_fields() const noexcept {
    if (hex_count_ == 1 && integer_count_ == 0 && fields_[0].width == 8) return Fields::kOneHex;
    if (hex_count_ == 0 && integer_count_ == 1) return Fields::kOneInteger;
    return Fields::kAny;
  }

  // The record composed in place for the in-line path, after takes(): false,
  // with nothing taken, when a value needs an editor out of line (write()
  // then does the record in full).
  template <InLine kKind, std::size_t kTextSize, Fields kFieldsEdited>
  bool compose_in_line(const OutputValue* values, char* record) noexcept {
    copy_text<kTextSize>(record);
    if constexpr (kKind == InLine::kQuads) {
      if (!write_quads<true>(values, record)) return false;
    }
    return edit_fields_in_line<kFieldsEdited>(values, record);
  }

  // compose_in_line for kQuads with the 32 binary digits from word, bit 31
  // first, which need no test.
  template <std::size_t kTextSize, Fields kFieldsEdited>
  bool compose_from_word(std::uint32_t word, const OutputValue* values, char* record) noexcept {
    copy_text<kTextSize>(record);
    for (std::size_t q = 0; q < 8; ++q) {
      place_quad_text(quads_[q], kNibbleBinaryTexts[word >> (28 - 4 * q) & 15u].data(), record);
    }
    return edit_fields_in_line<kFieldsEdited>(values, record);
  }

  // The literal text, blanks and line terminator: kTextSize bytes, as many
  // as text_size() tells, enough for the record and its terminator.
  template <std::size_t kTextSize>
  void copy_text(char* record) const noexcept {
    static_assert(kTextSize <= sizeof text_);
    std::memcpy(record, text_, kTextSize);
  }
  // The first of the fixed sizes of text copies that holds the record and
  // its terminator.
  std::size_t text_size() const noexcept {
    return buffered_size_ <= 32 ? 32 : buffered_size_ <= 64 ? 64 : sizeof text_;
  }

 private:
  // The values into their fields; false for a real in an integer field.
  bool edit_fields(const OutputValue* values, char* record) noexcept;

  // The hexadecimal fields and the integer fields outside the digits; false
  // for a real in an integer field. In line only: false also where an
  // integer's editor out of line is needed, the fields then partly written.
  template <bool kInLineOnly>
  bool edit_other_fields(const OutputValue* values, char* record) noexcept {
    for (std::size_t k = 0; k < hex_count_; ++k) {
      const FieldSlot& field = fields_[k];
      if constexpr (kInLineOnly) {
        edit_hex_field_from_table(values[field.value].word.bytes(), field.width,
                                  record + field.column);
      } else {
        edit_hex_field(values[field.value].word.bytes(), field.width, record + field.column);
      }
    }
    for (std::size_t k = 0; k < integer_count_; ++k) {
      const FieldSlot& field = fields_[kPlanFields - 1 - k];
      const OutputValue& value = values[field.value];
      if (value.kind != OutputValue::Kind::kInteger4) return false;
      if constexpr (kInLineOnly) {
        if (!edit_four_column_field_from_table(value.as_integer(), record + field.column)) {
          return false;
        }
      } else {
        edit_integer_field_inline(value.as_integer(), field.width, field.min_digits,
                                  record + field.column);
      }
    }
    return true;
  }

  // edit_other_fields<true>, for a plan whose other fields are kFieldsEdited.
  template <Fields kFieldsEdited>
  bool edit_fields_in_line(const OutputValue* values, char* record) noexcept {
    if constexpr (kFieldsEdited == Fields::kOneHex) {
      const FieldSlot& field = fields_[0];
      edit_hex_field(values[field.value].word.bytes(), 8, record + field.column);
      return true;
    } else if constexpr (kFieldsEdited == Fields::kOneInteger) {
      const FieldSlot& field = fields_[kPlanFields - 1];
      const OutputValue& value = values[field.value];
      return value.kind == OutputValue::Kind::kInteger4 &&
             edit_four_column_field_from_table(value.as_integer(), record + field.column);
    } else {
      return edit_other_fields<true>(values, record);
    }
  }

  // Integer fields of one column with min_digits 1 taking consecutive
  // values, wherever their columns are.
  struct DigitRun {
    std::uint8_t value;  // index of the first value
    std::uint8_t slot;   // index in digit_columns_ of the first field's column
    std::uint8_t length;
  };
  struct FieldSlot {
    std::uint16_t value;
    std::uint16_t column;
    std::uint16_t width;
    std::uint16_t min_digits;
  };
  // Four digit fields taking consecutive values: the binary digits of the
  // dialogue, written four at a time.
  struct DigitQuad {
    std::uint8_t value;  // index of the first value
    bool adjacent;       // whether the columns follow one another
    std::uint8_t column[4];
  };
  static_assert(kPlanFields < 256 && kPlanColumns < 256, "digit runs hold them in a byte");

  // The items at the position, as the general path composes them.
  void add(std::span<const LayoutItem> items) noexcept;
  // One field of the item at the position, which fits.
  void add_field(const LayoutItem& item) noexcept;
  // Takes the quads out of the digit runs; the digits left stay in runs.
  void find_binary_quads() noexcept;
  // Unbuffered, the record and its terminator are two writes, as on the
  // general path.
  [[gnu::noinline]] void write_unbuffered(ConsoleOutput& output, const char* record) const;

  // Four characters in the quad's columns.
  static void place_quad_text(const DigitQuad& quad, const char* text, char* record) noexcept {
    if (quad.adjacent) [[likely]] {
      std::memcpy(record + quad.column[0], text, 4);
    } else {
      for (std::size_t k = 0; k < 4; ++k) record[quad.column[k]] = text[k];
    }
  }

  // The digits of the quads, four in one store each, with one test of the
  // kinds and ranges of all of them; when a value is not an integer 0 or 1
  // they go field by field. A quad's columns are all rewritten either way,
  // so the stores made before the test stand only when it passes. False
  // for a real; in line only, false also for any value but 0 and 1.
  template <bool kInLineOnly>
  bool write_quads(const OutputValue* values, char* record) noexcept {
    static_assert(static_cast<std::uint32_t>(OutputValue::Kind::kInteger4) == 0);
    std::uint64_t other = 0;
    const std::size_t quad_count = quad_count_;  // not reloaded after each store
    for (std::size_t q = 0; q < quad_count; ++q) {
      const DigitQuad& quad = quads_[q];
      const OutputValue* value = values + quad.value;
      // The four digits as a number 0 to 15, the first one in the low bit;
      // the mask keeps values other than 0 and 1 inside the table, their
      // text is redone below.
      std::uint64_t digits;
      if constexpr (std::endian::native == std::endian::little && sizeof(OutputValue) == 8 &&
                    offsetof(OutputValue, word) == 0) {
        // Each value as one 64-bit word: the integer in the low half, the
        // kind and the zero bytes above it. An integer 0 or 1 is the word 0
        // or 1.
        std::uint64_t words[4];
        for (std::size_t k = 0; k < 4; ++k) std::memcpy(&words[k], value + k, sizeof words[k]);
        other |= words[0] | words[1] | words[2] | words[3];
        digits = words[0] + 2 * words[1] + 4 * words[2] + 8 * words[3];
      } else {
        digits = 0;
        for (std::size_t k = 0; k < 4; ++k) {
          other |=
              std::uint64_t{static_cast<std::uint8_t>(value[k].kind)} << 32 | value[k].word.bits();
          digits += std::uint64_t{value[k].word.bits()} << k;
        }
      }
      place_quad_text(quad, kBinaryQuads[digits & 15u].data(), record);
    }
    if ((other & ~std::uint64_t{1}) == 0) return true;
    if constexpr (kInLineOnly) {
      return false;
    } else {
      return write_quads_field_by_field(values, record);
    }
  }
  bool write_quads_field_by_field(const OutputValue* values, char* record) noexcept;

  // The digits of a run, with one test for the kinds and ranges of all of
  // them; a run with another value goes field by field. False for a real.
  bool write_digits(const DigitRun& run, const OutputValue* values, char* record) noexcept;

  bool fits(std::size_t width) const noexcept { return (position_ - 1) + width <= kPlanColumns; }
  void advance(std::size_t width) noexcept {
    position_ += width;
    if (position_ - 1 > record_end_) record_end_ = position_ - 1;
  }

  // The texts of four binary digits, digit k of the text in bit k of the index.
  static constexpr auto kBinaryQuads = [] {
    std::array<std::array<char, 4>, 16> quads{};
    for (std::size_t bits = 0; bits < 16; ++bits) {
      for (std::size_t k = 0; k < 4; ++k) quads[bits][k] = (bits >> k & 1u) != 0 ? '1' : '0';
    }
    return quads;
  }();

  // A count no call has: the count an unusable plan takes.
  static constexpr std::size_t kNoCount = ~std::size_t{0};

  std::span<const LayoutItem> items_;
  RecordPlan* follower_ = this;
  std::size_t planned_count_ = kNoCount;  // value_count_, kNoCount when the plan is unusable
  InLine in_line_ = InLine::kNone;
  Writer writer_ = nullptr;
  WordWriter word_writer_ = nullptr;
  // digit_word_first() where there is a word writer, kNoCount otherwise:
  // kept beside the members the entry tests.
  std::size_t word_first_ = kNoCount;
  bool stay_on_line_ = false;
  std::size_t position_ = 1;  // column of the next character, at most kPlanColumns + 1
  std::size_t record_end_ = 0;
  std::size_t value_count_ = 0;  // fields of the pass
  std::size_t digit_run_count_ = 0;
  std::size_t digit_slot_count_ = 0;
  std::size_t hex_count_ = 0;
  std::size_t integer_count_ = 0;
  std::size_t buffered_size_ = 0;  // the record and, unless it stays on its line, CR LF
  std::size_t quad_count_ = 0;
  bool binary_word_ = false;  // the quads are one run of 32 values
  DigitQuad quads_[kPlanFields / 4];
  DigitRun digit_runs_[kPlanFields];
  std::uint8_t digit_columns_[kPlanFields];
  // The hexadecimal fields from the front, the integer fields from the back.
  FieldSlot fields_[kPlanFields];
  // The record's literal text in its columns, blanks elsewhere, then CR LF,
  // as copy_text() and write_staged() read it; fields write only copies.
  char text_[ConsoleOutput::kStagingSize];
  static_assert(sizeof text_ >= kPlanColumns + 2);
};

// The plans of the layouts met so far, made at their first use; the plan
// the last record took is the one whose follower the next most likely takes.
namespace detail {
extern RecordPlan* last_plan;
}  // namespace detail

// The plan for a layout, made if there is none and there is room for it,
// and its writer chosen; it becomes the last plan. Null when there is no
// room: the layout takes the general path.
RecordPlan* plan_for(const RecordLayout& layout) noexcept;

}  // namespace fpshow
