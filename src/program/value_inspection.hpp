// SPDX-License-Identifier: MIT
#pragma once
// The lines of --decode and --explain: a decoded word, and the explanation
// of a value, composed once into texts that both the records (labelled
// lines) and the line formats (named fields) show.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "numeric/decimal_text.hpp"
#include "numeric/digit_texts.hpp"
#include "numeric/layout_explanation.hpp"
#include "numeric/rounded_quotient.hpp"
#include "numeric/value_explanation.hpp"
#include "numeric/word_decoding.hpp"
#include "program/value_line.hpp"
#include "program/value_options.hpp"

namespace fpshow {

// A text composed in a fixed area; what does not fit is cut.
template <std::size_t Capacity>
class FixedText {
 public:
  void clear() noexcept { length_ = 0; }
  FixedText& operator<<(std::string_view text) noexcept {
    const std::size_t room = Capacity - length_;
    const std::size_t take = text.size() < room ? text.size() : room;
    if (take != 0) std::memcpy(data_ + length_, text.data(), take);
    length_ += take;
    return *this;
  }
  FixedText& operator<<(std::int64_t value) noexcept {
    if (Capacity - length_ >= 20) {
      length_ += integer_text(data_ + length_, value);
      return *this;
    }
    char digits[20];
    return *this << std::string_view(digits, integer_text(digits, value));
  }
  // `digits` upper-case hexadecimal digits, leading zeros kept.
  FixedText& hex(std::uint64_t value, int digits) noexcept {
    // A 64-bit value has at most 16.
    const std::size_t count = static_cast<std::size_t>(digits < 0 ? 0 : digits > 16 ? 16 : digits);
    char own[16];
    char* const text = Capacity - length_ >= count ? data_ + length_ : own;
    // Two digits a byte from the top, after the lone top nibble of an odd
    // count.
    std::size_t i = 0;
    if (count % 2 != 0) {
      text[0] = kHexDigits[value >> (4 * (count - 1)) & 0xFu];
      i = 1;
    }
    for (; i < count; i += 2) {
      std::memcpy(
          text + i,
          kByteHexTexts[static_cast<std::size_t>(value >> (4 * (count - 2 - i)) & 0xFFu)].data(),
          2);
    }
    if (text == own) return *this << std::string_view(own, count);
    length_ += count;
    return *this;
  }
  std::string_view view() const noexcept { return {data_, length_}; }

 private:
  char data_[Capacity];
  std::size_t length_ = 0;
};

using ShortText = FixedText<160>;

// What both the labelled lines and the fields show is composed by
// compose(); what only one of them shows is composed where it is written,
// straight into the line or into the texts the fields point at.
class WordInspection {
 public:
  void compose(const DecodedWord& word, AnalysisRefusal refusal) noexcept;
  // The labelled lines, one statement.
  void write_lines() const;
  void add_fields(FieldLine& line) const noexcept;

 private:
  DecodedWord word_;
  AnalysisRefusal refusal_ = AnalysisRefusal::kNone;
  ShortText word_hex_, payload_text_, fraction_, as_ieee_, as_pic_;
  DecimalText shortest_, exact_;
};

class ValueInspection {
 public:
  // E: the dialogue's exponent of Y, null when Y was not analysed; text:
  // the numeric field Y came from, empty for a decoded word; options: the
  // layouts explained beside the single, and the order of the bytes.
  void compose(double Y, const std::int32_t* E, std::string_view text,
               const ValueOptions& options) noexcept;
  // The labelled lines, one statement.
  void write_lines() const;
  // Composes the byte arrays, which only the fields show, for the fields to
  // point at.
  void add_fields(FieldLine& line) noexcept;

 private:
  // The explanation of one layout of --layout.
  struct LayoutTexts {
    LayoutExplanation x;
    DecimalText exact, error, ulp_error;
    QuotientText relative;
    ShortText below, above, bytes_array;
  };
  void compose_layout(WordLayout layout, LayoutTexts& out) noexcept;
  void write_layout_lines(const LayoutTexts& texts) const;
  void add_layout_fields(LayoutTexts& texts, const LayoutFields& fields, FieldLine& line) noexcept;

  ValueExplanation x_;
  std::int32_t E_ = 0;
  bool has_E_ = false;
  LayoutSet layouts_;
  ByteOrder byte_order_ = ByteOrder::kLittle;
  LayoutTexts layout_texts_[kWordLayoutCount];
  ShortText single_c99_, y_c99_;
  ShortText single_fraction_, y_word_, below_, above_, nearest_;
  ShortText ieee_bytes_array_, pic_bytes_array_, y_bytes_array_;
  DecimalText single_exact_, y_exact_, error_, ulp_error_;
  QuotientText relative_;
};

}  // namespace fpshow
