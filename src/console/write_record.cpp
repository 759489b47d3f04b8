// SPDX-License-Identifier: MIT
#include "console/write_record.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <type_traits>

#include "console/binary_digit_word.hpp"
#include "console/console_output.hpp"
#include "console/digit_word_values.hpp"
#include "console/hex_field.hpp"
#include "console/integer_field.hpp"
#include "console/output_in_progress.hpp"
#include "console/record_buffer.hpp"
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

// The texts of four binary digits, digit k of the text in bit k of the index.
constexpr auto kBinaryQuads = [] {
  std::array<std::array<char, 4>, 16> quads{};
  for (std::size_t bits = 0; bits < 16; ++bits) {
    for (std::size_t k = 0; k < 4; ++k) quads[bits][k] = (bits >> k & 1u) != 0 ? '1' : '0';
  }
  return quads;
}();

#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
// The text of the 32 binary digits taken at once, from which their quads
// are placed; static, so that the in-line writer keeps no array of its own
// for the stack check to guard.
alignas(16) char binary_digits_text[32];
#endif

// Whether plans made from now on may gather the binary digits by byte
// shuffles, where the processor has them.
bool byte_shuffle_allowed = true;

// The first pass of a layout interpreted once into what every call with
// exactly as many values as the pass has fields composes: the record's
// literal text in its columns (blanks elsewhere), every field's column and
// editing, the record end and the stay-on-line flag. Such a call copies the
// text where the record is composed (in place in the stream's buffer on the
// in-line path), edits the values into the field columns and writes the
// record out. Literal columns are never written by a field, and fields do
// not overlap, so the order of editing is free: the one-column digit
// fields, the bulk of the dialogue, go first, in loops over runs of
// consecutive values.
class RecordPlan {
 public:
  static constexpr std::size_t kColumns = 128;
  static constexpr std::size_t kFields = 64;

  // False when the pass does not fit the plan's columns or fields; the
  // layout then always takes the general path.
  bool build(const RecordLayout& layout) noexcept {
    items_ = layout.items();
    std::memset(text_, ' ', sizeof text_);
    const bool usable = add(layout.items());
    // The line terminator follows the record end, so that a buffered stream
    // takes the record in one piece; the digits' gathered columns take the
    // text with it.
    text_[record_end_] = '\r';
    text_[record_end_ + 1] = '\n';
    if (usable) find_binary_quads();
    buffered_size_ = record_end_ + (stay_on_line_ ? 0 : 2);
    planned_count_ = usable ? value_count_ : kNoCount;
    in_line_ = usable ? choose_in_line() : InLine::kNone;
    return usable;
  }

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

  // Whether write_in_line() may take the call. The place of the items alone
  // tells the layout: a layout takes a whole array of them, so two arrays
  // that start at one place are one array of one size.
  bool takes(const RecordLayout& layout, std::size_t count) const noexcept {
    return items_.data() == layout.items().data() && count == planned_count_;
  }

  // takes() for a call whose binary digits are held in one word from value
  // first on: only a plan with a writer of its own for them takes it.
  bool takes_word(const RecordLayout& layout, std::size_t count, std::size_t first) const noexcept {
    return items_.data() == layout.items().data() && count == planned_count_ &&
           first == word_first_;
  }

  // Writes the record when count matches the plan; false (nothing written)
  // when the general path must do it: another count, or a real value for
  // an integer field, whose failure the general path reports.
  bool write(const OutputValue* values, std::size_t count) {
    if (count != planned_count_) return false;
    char record[ConsoleOutput::kStagingSize];
    copy_text(record);
    if (count != 0 && !edit_fields(values, record)) return false;
    ConsoleOutput& output = standard_output();
    if (output.is_buffered()) {
      output.write_staged(record, buffered_size_);
    } else {
      write_unbuffered(output, record);
    }
    return true;
  }

  // How the in-line path composes the plan's records, chosen when the plan
  // is made.
  enum class InLine : std::uint8_t {
    kNone,    // never: write() or the general path does them
    kText,    // no fields: the text alone
    kFields,  // hexadecimal fields of 8 columns and integer fields
    kQuads,   // quads of digits, then kFields' fields
    kWord,    // the 32 binary digits at once, then kFields' fields
    kGather,  // the same, gathered into their columns by byte shuffles
  };
  InLine in_line() const noexcept { return in_line_; }
  std::size_t buffered_size() const noexcept { return buffered_size_; }

  // The in-line path's writer for the plan, set once the plan is made:
  // write_record goes on there after its tests, with the plan.
  using Writer = void (*)(const RecordLayout&, const OutputValue*, std::size_t, RecordPlan*);
  Writer writer() const noexcept { return writer_; }
  void set_writer(Writer chosen) noexcept { writer_ = chosen; }

  // The writer for calls whose binary digits are held in one word, where
  // the plan has one: it composes the digits from the word, not from values.
  using WordWriter = void (*)(const RecordLayout&, OutputValue*, std::size_t, std::uint32_t,
                              RecordPlan*);
  WordWriter word_writer() const noexcept { return word_writer_; }
  void set_word_writer(WordWriter chosen) noexcept {
    word_writer_ = chosen;
    word_first_ = chosen != nullptr ? quads_[0].value : kNoCount;
  }
  // The value the binary digits start at.
  std::size_t digit_word_first() const noexcept { return quads_[0].value; }

  // The fields other than the digits as the in-line path edits them: in
  // loops over their kinds, or, in writers of their own, a record's only
  // one, without the loops.
  enum class Fields : std::uint8_t { kAny, kOneHex, kOneInteger };
  Fields other_fields() const noexcept {
    if (hex_count_ == 1 && integer_count_ == 0) return Fields::kOneHex;
    if (hex_count_ == 0 && integer_count_ == 1) return Fields::kOneInteger;
    return Fields::kAny;
  }

  // The record composed in place for the in-line path, after takes(): false,
  // with nothing taken, when a value needs an editor out of line (write()
  // then does the record in full).
  template <InLine kKind, std::size_t kTextSize, Fields kFieldsEdited>
  bool compose_in_line(const OutputValue* values, char* record) noexcept {
    copy_text<kTextSize>(record);
    if constexpr (kKind == InLine::kWord) {
      if (!write_binary_word(values, record)) return false;
    } else if constexpr (kKind == InLine::kQuads) {
      if (!write_quads<true>(values, record)) return false;
    }
    return edit_fields_in_line<kFieldsEdited>(values, record);
  }

#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
  // compose_in_line for kGather: the text, then the columns of the 32
  // binary digits, all three 16-byte blocks of them, rewritten with the
  // digits in their places and the text around them.
  template <std::size_t kTextSize, Fields kFieldsEdited>
  FPSHOW_TARGET_SSSE3 bool compose_gathered(const OutputValue* values, char* record) noexcept {
    copy_text<kTextSize>(record);
    __m128i low;
    __m128i high;
    if (!binary_digit_bytes(values + quads_[0].value, low, high)) return false;
    gather_digits(low, high, record);
    return edit_fields_in_line<kFieldsEdited>(values, record);
  }

  // compose_gathered for the binary digits held in word, which need no test.
  template <std::size_t kTextSize, Fields kFieldsEdited>
  FPSHOW_TARGET_SSSE3 bool compose_gathered_from_word(std::uint32_t word, const OutputValue* values,
                                                      char* record) noexcept {
    copy_text<kTextSize>(record);
    __m128i low;
    __m128i high;
    binary_digit_bytes_of_word(word, low, high);
    gather_digits(low, high, record);
    return edit_fields_in_line<kFieldsEdited>(values, record);
  }
#endif

  // The literal text, blanks and line terminator: kTextSize bytes, as many
  // as text_size() tells, enough for the record and its terminator.
  template <std::size_t kTextSize>
  void copy_text(char* record) const noexcept {
    static_assert(kTextSize <= sizeof text_);
    std::memcpy(record, text_, kTextSize);
  }
  void copy_text(char* record) const noexcept { std::memcpy(record, text_, sizeof text_); }
  // The first of the fixed sizes of text copies that holds the record and
  // its terminator.
  std::size_t text_size() const noexcept {
    return buffered_size_ <= 32 ? 32 : buffered_size_ <= 64 ? 64 : sizeof text_;
  }

 private:
#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
  // The three 16-byte blocks of the digits' columns, with the digits of
  // binary_digit_bytes in their places and the text around them.
  FPSHOW_TARGET_SSSE3 void gather_digits(__m128i low, __m128i high, char* record) const noexcept {
    char* const columns = record + gather_column_;
    for (std::size_t c = 0; c < std::size(gathered_); ++c) {
      const GatheredColumns& block = gathered_[c];
      _mm_storeu_si128(
          reinterpret_cast<__m128i*>(columns + 16 * c),
          gather_digit_columns(low, high, block.from_low, block.from_high, block.text));
    }
  }
#endif

  // The values into their fields; false for a real in an integer field.
  bool edit_fields(const OutputValue* values, char* record) noexcept {
    if (!(binary_word_ && write_binary_word(values, record)) && quad_count_ != 0 &&
        !write_quads<false>(values, record)) {
      return false;
    }
    for (std::size_t r = 0; r < digit_run_count_; ++r) {
      if (!write_digits(digit_runs_[r], values, record)) return false;
    }
    return edit_other_fields<false>(values, record);
  }

  // The hexadecimal fields and the integer fields outside the digits; false
  // for a real in an integer field. In line only: false also where an
  // integer's editor out of line is needed, the fields then partly written.
  // The in-line path takes hexadecimal fields of 8 columns and integer
  // fields of 4 columns with at least one digit only.
  template <bool kInLineOnly>
  bool edit_other_fields(const OutputValue* values, char* record) noexcept {
    for (std::size_t k = 0; k < hex_count_; ++k) {
      const FieldSlot& field = fields_[k];
      const std::size_t width = kInLineOnly ? 8 : field.width;
      edit_hex_field(values[field.value].word.bytes(), width, record + field.column);
    }
    for (std::size_t k = 0; k < integer_count_; ++k) {
      const FieldSlot& field = fields_[kFields - 1 - k];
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
      const FieldSlot& field = fields_[kFields - 1];
      const OutputValue& value = values[field.value];
      return value.kind == OutputValue::Kind::kInteger4 &&
             edit_four_column_field_from_table(value.as_integer(), record + field.column);
    } else {
      return edit_other_fields<true>(values, record);
    }
  }

  // The in-line path the plan's fields allow.
  InLine choose_in_line() const noexcept {
    if (value_count_ == 0) return InLine::kText;
    // Digits outside quads (none in the dialogue) are left to write(): their
    // loop would take registers the in-line path would have to save.
    if (digit_run_count_ != 0) return InLine::kNone;
    for (std::size_t k = 0; k < hex_count_; ++k) {
      if (fields_[k].width != 8) return InLine::kNone;
    }
    for (std::size_t k = 0; k < integer_count_; ++k) {
      const FieldSlot& field = fields_[kFields - 1 - k];
      if (field.width != 4 || field.min_digits != 1) return InLine::kNone;
    }
    if (binary_word_) return gathers() ? InLine::kGather : InLine::kWord;
    return quad_count_ != 0 ? InLine::kQuads : InLine::kFields;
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
  // The columns from gather_column_ on that gathering rewrites, in blocks of
  // sixteen.
  static constexpr std::size_t kGatheredColumns = 48;
  // Sixteen columns from gather_column_ + 16 * block on, as
  // gather_digit_columns takes them.
  struct GatheredColumns {
    alignas(16) std::uint8_t from_low[16];
    alignas(16) std::uint8_t from_high[16];
    alignas(16) char text[16];
  };
  static_assert(kFields < 256 && kColumns < 256, "digit runs hold them in a byte");

  // The items at the position, as the general path composes them.
  bool add(std::span<const LayoutItem> items) noexcept {
    for (const LayoutItem& item : items) {
      switch (item.kind) {
        case LayoutItem::Kind::kLiteral:
          if (!fits(item.text.size())) return false;
          std::memcpy(text_ + (position_ - 1), item.text.data(), item.text.size());
          advance(item.text.size());
          break;
        case LayoutItem::Kind::kColumnSkip:
          // Beyond the plan's columns nothing more can be written in it.
          position_ = position_ + item.size > kColumns + 1 ? kColumns + 1 : position_ + item.size;
          break;
        case LayoutItem::Kind::kIntegerField:
        case LayoutItem::Kind::kHexField:
          if (!fits(std::size_t{item.size} * item.count) || value_count_ + item.count > kFields) {
            return false;
          }
          for (std::uint16_t k = 0; k < item.count; ++k) add_field(item);
          break;
        case LayoutItem::Kind::kGroup:
          for (std::uint16_t pass = 0; pass < item.count; ++pass) {
            if (!add(item.group())) return false;
          }
          break;
        case LayoutItem::Kind::kStayOnLine:
          stay_on_line_ = true;
          break;
      }
    }
    return true;
  }

  // One field of the item at the position, which fits.
  void add_field(const LayoutItem& item) noexcept {
    const std::size_t column = position_ - 1;
    if (item.kind == LayoutItem::Kind::kIntegerField && item.size == 1 && item.min_digits == 1) {
      DigitRun* last = digit_run_count_ > 0 ? &digit_runs_[digit_run_count_ - 1] : nullptr;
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
        fields_[kFields - 1 - integer_count_++] = field;
      }
    }
    ++value_count_;
    advance(item.size);
  }

  // Unbuffered, the record and its terminator are two writes, as on the
  // general path.
  [[gnu::noinline]] void write_unbuffered(ConsoleOutput& output, const char* record) const {
    if (record_end_ > 0) output.write(record, record_end_);
    if (!stay_on_line_) output.write(record + record_end_, 2);
  }

  // Takes the quads out of the digit runs; the digits left stay in runs.
  void find_binary_quads() noexcept {
    DigitRun runs[kFields];
    std::uint8_t columns[kFields];
    const std::size_t run_count = digit_run_count_;
    std::copy_n(digit_runs_, run_count, runs);
    std::copy_n(digit_columns_, digit_slot_count_, columns);
    digit_run_count_ = 0;
    digit_slot_count_ = 0;
    for (std::size_t r = 0; r < run_count; ++r) {
      const DigitRun& run = runs[r];
      const std::uint8_t* column = columns + run.slot;
      std::size_t k = 0;
      while (k < run.length) {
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
    binary_word_ = kBinaryDigitWordAtOnce && quad_count_ == 8;
    for (std::size_t q = 0; q < quad_count_ && binary_word_; ++q) {
      binary_word_ = quads_[q].value == quads_[0].value + 4 * q;
    }
    if (binary_word_) find_gathered_columns();
  }

  // The blocks that gather the binary digits into their columns, when
  // their columns lie within the blocks' 48 and the blocks within the room
  // where a record is composed.
  void find_gathered_columns() noexcept {
    std::size_t first = kColumns;
    std::size_t last = 0;
    for (std::size_t q = 0; q < 8; ++q) {
      for (const std::uint8_t column : quads_[q].column) {
        first = std::min<std::size_t>(first, column);
        last = std::max<std::size_t>(last, column);
      }
    }
    if (last - first >= kGatheredColumns || first + kGatheredColumns > sizeof text_) return;
    gather_column_ = first;
    for (std::size_t j = 0; j < kGatheredColumns; ++j) {
      GatheredColumns& block = gathered_[j / 16];
      block.from_low[j % 16] = 0x80;
      block.from_high[j % 16] = 0x80;
      block.text[j % 16] = text_[first + j];
    }
    for (std::size_t digit = 0; digit < 32; ++digit) {
      const std::size_t j = quads_[digit / 4].column[digit % 4] - first;
      GatheredColumns& block = gathered_[j / 16];
      block.text[j % 16] = 0;
      if (digit < 16) {
        block.from_low[j % 16] = static_cast<std::uint8_t>(digit);
      } else {
        block.from_high[j % 16] = static_cast<std::uint8_t>(digit - 16);
      }
    }
    gather_ = true;
  }

  // Whether the binary digits are gathered into their columns: where their
  // blocks were found and the processor has byte shuffles.
  bool gathers() const noexcept {
#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
    return gather_ && byte_shuffle_allowed && byte_shuffle_available();
#else
    return false;
#endif
  }

  // The text of four binary digits in the quad's columns, digit k in bit k.
  static void place_quad(const DigitQuad& quad, std::size_t bits, char* record) noexcept {
    place_quad_text(quad, kBinaryQuads[bits].data(), record);
  }
  // Four characters in the quad's columns.
  static void place_quad_text(const DigitQuad& quad, const char* text, char* record) noexcept {
    if (quad.adjacent) [[likely]] {
      std::memcpy(record + quad.column[0], text, 4);
    } else {
      for (std::size_t k = 0; k < 4; ++k) record[quad.column[k]] = text[k];
    }
  }

  // The 32 digits of the quads at once; false, nothing written, when a
  // value is not an integer 0 or 1.
  bool write_binary_word(const OutputValue* values, char* record) noexcept {
#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
    if (!binary_digit_text(values + quads_[0].value, binary_digits_text)) return false;
    for (std::size_t q = 0; q < 8; ++q)
      place_quad_text(quads_[q], binary_digits_text + 4 * q, record);
    return true;
#else
    (void)values;
    (void)record;
    return false;
#endif
  }

  // The digits of the quads, four in one store each, with one test of the
  // kinds and ranges of all of them; when a value is not an integer 0 or 1
  // they go field by field. A quad's columns are all rewritten either way,
  // so the stores made before the test stand only when it passes. False
  // for a real.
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
      place_quad(quad, digits & 15u, record);
    }
    if ((other & ~std::uint64_t{1}) == 0) return true;
    if constexpr (kInLineOnly) return false;
    for (std::size_t q = 0; q < quad_count_; ++q) {
      const OutputValue* value = values + quads_[q].value;
      for (std::size_t k = 0; k < 4; ++k) {
        if (value[k].kind != OutputValue::Kind::kInteger4) return false;
        edit_integer_field(value[k].as_integer(), 1, 1, record + quads_[q].column[k]);
      }
    }
    return true;
  }

  // The digits of a run, with one test for the kinds and ranges of all of
  // them; a run with another value goes field by field. False for a real.
  bool write_digits(const DigitRun& run, const OutputValue* values, char* record) noexcept {
    const OutputValue* value = values + run.value;
    const std::uint8_t* columns = digit_columns_ + run.slot;
    const std::size_t length = run.length;
    std::uint32_t other = 0;
    for (std::size_t k = 0; k < length; ++k) {
      const auto digit = static_cast<std::uint32_t>(value[k].as_integer());
      other |= static_cast<std::uint32_t>(value[k].kind != OutputValue::Kind::kInteger4) |
               static_cast<std::uint32_t>(digit > 9u);
      record[columns[k]] = static_cast<char>('0' + digit);
    }
    if (other == 0) return true;
    for (std::size_t k = 0; k < length; ++k) {
      if (value[k].kind != OutputValue::Kind::kInteger4) return false;
      edit_integer_field(value[k].as_integer(), 1, 1, record + columns[k]);
    }
    return true;
  }

  bool fits(std::size_t width) const noexcept { return (position_ - 1) + width <= kColumns; }
  void advance(std::size_t width) noexcept {
    position_ += width;
    if (position_ - 1 > record_end_) record_end_ = position_ - 1;
  }

  // A count no call has: the count an unusable plan takes.
  static constexpr std::size_t kNoCount = ~std::size_t{0};

  std::span<const LayoutItem> items_;
  RecordPlan* follower_ = this;
  std::size_t planned_count_ = kNoCount;  // value_count_, kNoCount when the plan is unusable
  InLine in_line_ = InLine::kNone;
  Writer writer_ = nullptr;
  WordWriter word_writer_ = nullptr;
  // digit_word_first() where there is a word writer, kNoCount otherwise:
  // kept beside the other members the entry tests, so that takes_word()
  // reads no member from the far end of the plan.
  std::size_t word_first_ = kNoCount;
  bool stay_on_line_ = false;
  std::size_t position_ = 1;  // column of the next character, at most kColumns + 1
  std::size_t record_end_ = 0;
  std::size_t value_count_ = 0;  // fields of the pass
  std::size_t digit_run_count_ = 0;
  std::size_t digit_slot_count_ = 0;
  std::size_t hex_count_ = 0;
  std::size_t integer_count_ = 0;
  std::size_t buffered_size_ = 0;  // the record and, unless it stays on its line, CR LF
  std::size_t quad_count_ = 0;
  bool binary_word_ = false;  // the quads are one run of 32 values, taken at once
  bool gather_ = false;       // gathered_ holds the binary digits' columns
  std::size_t gather_column_ = 0;
  GatheredColumns gathered_[kGatheredColumns / 16];
  DigitQuad quads_[kFields / 4];
  DigitRun digit_runs_[kFields];
  std::uint8_t digit_columns_[kFields];
  // The hexadecimal fields from the front, the integer fields from the back.
  FieldSlot fields_[kFields];
  // The record's literal text in its columns, blanks elsewhere, then CR LF,
  // as copy_text() and write_staged() read it; fields write only copies.
  char text_[ConsoleOutput::kStagingSize];
  static_assert(sizeof text_ >= kColumns + 2);
};

// The plans of the layouts met so far, made at their first use (the
// dialogue has four); layouts beyond the capacity take the general path.
RecordPlan plans[8];
std::size_t plans_made = 0;
// The plan used last; the record after it most likely takes its follower.
RecordPlan* last_plan = &plans[0];

void write_record_in_full(const RecordLayout& layout, const OutputValue* values, std::size_t count);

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
  last_plan = plan;
  if (detail::standard_stream.commit_staged(plan->buffered_size())) send_full_buffers_of_record();
}

// The in-line writers, one for each kind of plan, so that a record saves
// only the registers its fields need; anything a writer cannot do starts
// over on the full path.
// The text is copied in a size fixed for each writer.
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
    write_record_in_full(layout, values, count);
    return;
  }
  take_in_line(plan);
}

#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
template <std::size_t kTextSize, RecordPlan::Fields kFieldsEdited>
FPSHOW_TARGET_SSSE3 [[gnu::noinline]] void write_gathered_in_line(const RecordLayout& layout,
                                                                  const OutputValue* values,
                                                                  std::size_t count,
                                                                  RecordPlan* plan) {
  if (!plan->compose_gathered<kTextSize, kFieldsEdited>(values,
                                                        detail::standard_stream.staging_area())) {
    write_record_in_full(layout, values, count);
    return;
  }
  take_in_line(plan);
}

// write_gathered_in_line for binary digits held in one word; a record the
// in-line path cannot take has them made into values for the full path.
template <std::size_t kTextSize, RecordPlan::Fields kFieldsEdited>
FPSHOW_TARGET_SSSE3 [[gnu::noinline]] void write_gathered_word_in_line(const RecordLayout& layout,
                                                                       OutputValue* values,
                                                                       std::size_t count,
                                                                       std::uint32_t word,
                                                                       RecordPlan* plan) {
  if (!plan->compose_gathered_from_word<kTextSize, kFieldsEdited>(
          word, values, detail::standard_stream.staging_area())) {
    spread_digit_word(word, values + plan->digit_word_first());
    write_record_in_full(layout, values, count);
    return;
  }
  take_in_line(plan);
}
#endif

void write_in_full(const RecordLayout& layout, const OutputValue* values, std::size_t count,
                   RecordPlan*) {
  write_record_in_full(layout, values, count);
}

// The writers of a record's only field are those of the dialogue: a
// hexadecimal field alone, an exponent's field beside the binary digits.
template <std::size_t kTextSize>
RecordPlan::Writer in_line_writer(RecordPlan::InLine kind, RecordPlan::Fields fields) noexcept {
  using InLine = RecordPlan::InLine;
  using Fields = RecordPlan::Fields;
  const bool one_hex = fields == Fields::kOneHex;
  const bool one_integer = fields == Fields::kOneInteger;
  switch (kind) {
    case InLine::kText:
      return write_text_in_line<kTextSize>;
    case InLine::kFields:
      return one_hex ? write_fields_in_line<InLine::kFields, kTextSize, Fields::kOneHex>
                     : write_fields_in_line<InLine::kFields, kTextSize, Fields::kAny>;
    case InLine::kQuads:
      return write_fields_in_line<InLine::kQuads, kTextSize, Fields::kAny>;
    case InLine::kWord:
      return one_integer ? write_fields_in_line<InLine::kWord, kTextSize, Fields::kOneInteger>
                         : write_fields_in_line<InLine::kWord, kTextSize, Fields::kAny>;
    case InLine::kGather:
#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
      return one_integer ? write_gathered_in_line<kTextSize, Fields::kOneInteger>
                         : write_gathered_in_line<kTextSize, Fields::kAny>;
#else
      break;
#endif
    case RecordPlan::InLine::kNone:
      break;
  }
  return write_in_full;
}

// The writer for binary digits held in one word: a plan that gathers them.
template <std::size_t kTextSize>
RecordPlan::WordWriter in_line_word_writer(RecordPlan::InLine kind,
                                           RecordPlan::Fields fields) noexcept {
#ifdef FPSHOW_BINARY_DIGIT_WORD_SSE2
  using Fields = RecordPlan::Fields;
  if (kind == RecordPlan::InLine::kGather) {
    return fields == Fields::kOneInteger
               ? write_gathered_word_in_line<kTextSize, Fields::kOneInteger>
               : write_gathered_word_in_line<kTextSize, Fields::kAny>;
  }
#else
  (void)kind;
  (void)fields;
#endif
  return nullptr;
}

// What choose(size) gives for the plan's text size, an std::integral_constant.
template <class Choose>
auto choose_for_text_size(const RecordPlan& plan, Choose choose) noexcept {
  switch (plan.text_size()) {
    case 32:
      return choose(std::integral_constant<std::size_t, 32>{});
    case 64:
      return choose(std::integral_constant<std::size_t, 64>{});
    default:
      return choose(std::integral_constant<std::size_t, ConsoleOutput::kStagingSize>{});
  }
}

// The plan's writers, for its kind and text size.
void set_writers(RecordPlan& plan) noexcept {
  plan.set_writer(choose_for_text_size(plan, [&plan](auto size) noexcept {
    return in_line_writer<decltype(size)::value>(plan.in_line(), plan.other_fields());
  }));
  plan.set_word_writer(choose_for_text_size(plan, [&plan](auto size) noexcept {
    return in_line_word_writer<decltype(size)::value>(plan.in_line(), plan.other_fields());
  }));
}

// The plan for a layout, made if there is none and there is room for it,
// when the last plan's follower is not it; it becomes the follower. Kept out
// of line, so that write_record keeps the small frame its common path needs.
[[gnu::noinline]] RecordPlan* find_plan(const RecordLayout& layout) noexcept {
  RecordPlan* found = nullptr;
  for (std::size_t k = 0; k < plans_made && found == nullptr; ++k) {
    if (plans[k].serves(layout)) found = &plans[k];
  }
  if (found == nullptr) {
    if (plans_made == std::size(plans)) return nullptr;
    found = &plans[plans_made++];
    found->build(layout);
    set_writers(*found);
  }
  last_plan->set_follower(found);
  last_plan = found;
  return found;
}

RecordPlan* plan_for(const RecordLayout& layout) noexcept {
  // The dialogue writes its records in a fixed round, so the follower of
  // the plan last used is the one at the first try.
  RecordPlan* const plan = last_plan->follower();
  if (plan->serves(layout)) {
    last_plan = plan;
    return plan;
  }
  return find_plan(layout);
}

}  // namespace

namespace detail {

bool has_plan(const RecordLayout& layout) noexcept {
  for (std::size_t k = 0; k < plans_made; ++k) {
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

void allow_byte_shuffle(bool allowed) noexcept { byte_shuffle_allowed = allowed; }

void forget_plans() noexcept {
  for (RecordPlan& plan : plans) plan.clear();
  plans_made = 0;
  last_plan = &plans[0];
}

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

}  // namespace detail

namespace {

// write_record from the start, with its plan if it has one.
[[gnu::noinline]] void write_record_in_full(const RecordLayout& layout, const OutputValue* values,
                                            std::size_t count) {
  const OutputInProgress in_progress;
  RecordPlan* plan = plan_for(layout);
  if (plan != nullptr && plan->write(values, count)) return;
  detail::write_record_unplanned(layout, values, count);
}

}  // namespace

// The common case first, with no call before the record is composed: the
// expected plan, the standard stream set up and buffered (and therefore
// registered as the failure entry's channel), no other output in progress;
// the plan's writer goes on from there. Anything else goes through
// write_record_in_full, from the start.
void write_record(const RecordLayout& layout, const OutputValue* values, std::size_t count) {
  RecordPlan* const plan = last_plan->follower();
  if (plan->takes(layout, count) && detail::standard_stream.is_set_up_and_buffered() &&
      !OutputInProgress::active()) {
    plan->writer()(layout, values, count, plan);
    return;
  }
  write_record_in_full(layout, values, count);
}

// As write_record, with the plan's word writer where it takes the call.
void write_record(const RecordLayout& layout, OutputValue* values, std::size_t count,
                  DigitWord digits) {
  RecordPlan* const plan = last_plan->follower();
  if (plan->takes_word(layout, count, digits.first) &&
      detail::standard_stream.is_set_up_and_buffered() && !OutputInProgress::active()) {
    plan->word_writer()(layout, values, count, digits.word, plan);
    return;
  }
  // Any other plan, or none, takes the digits as values.
  spread_digit_word(digits.word, values + digits.first);
  write_record(layout, values, count);
}

}  // namespace fpshow
