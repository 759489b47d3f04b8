// SPDX-License-Identifier: MIT
#pragma once
// The lines of --decode and --explain: a decoded word, and the explanation
// of a value, as the records (labelled lines) and the line formats (named
// fields) show them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/text_copy.hpp"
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
    copy_text(data_ + length_, text.data(), take);
    length_ += take;
    return *this;
  }
  FixedText& operator<<(std::int64_t value) noexcept {
    return compose<20>([value](char* at) noexcept { return integer_text(at, value); });
  }
  // `digits` upper-case hexadecimal digits, leading zeros kept.
  FixedText& hex(std::uint64_t value, int digits) noexcept {
    // A 64-bit value has at most 16.
    const std::size_t count = static_cast<std::size_t>(digits < 0 ? 0 : digits > 16 ? 16 : digits);
    return compose<16>([&](char* at) noexcept { return hex_text(at, value, count); });
  }
  // Appends what compose(at) writes at `at` and counts, kMost characters at
  // most: in place when there is room for them, otherwise composed apart
  // and cut.
  template <std::size_t kMost, class Compose>
  FixedText& compose(Compose&& compose) noexcept {
    if (Capacity - length_ >= kMost) {
      length_ += compose(data_ + length_);
      return *this;
    }
    char text[kMost];
    return *this << std::string_view(text, compose(text));
  }
  std::string_view view() const noexcept { return {data_, length_}; }

 private:
  char data_[Capacity];
  std::size_t length_ = 0;
};

using ShortText = FixedText<160>;

// compose() takes the word or value apart; the lines and the fields then
// compose their own texts from it, the lines straight into the output and
// the fields into the texts they point at, so that neither composes what
// only the other shows.
class WordInspection {
 public:
  void compose(const DecodedWord& word, AnalysisRefusal refusal) noexcept;
  // The labelled lines, one statement.
  void write_lines() const;
  // Composes the texts the fields point at.
  void add_fields(FieldLine& line) noexcept;

 private:
  DecodedWord word_;
  AnalysisRefusal refusal_ = AnalysisRefusal::kNone;
  ShortText word_hex_, payload_text_, fraction_, as_ieee_, as_pic_;
  DecimalText shortest_, exact_;
};

class ValueInspection {
 public:
  // E: the dialogue's exponent of Y, null when Y was not analysed; text:
  // the numeric field Y came from, empty for a decoded word, and scanned
  // what scanning it found (null when not at hand); options: the layouts
  // explained beside the single, and the order of the bytes.
  void compose(double Y, const std::int32_t* E, std::string_view text, const DecimalField* scanned,
               const ValueOptions& options) noexcept;
  // The labelled lines, one statement.
  void write_lines() const;
  // Composes the texts the fields point at.
  void add_fields(FieldLine& line) noexcept;

 private:
  // The explanation of one layout of --layout, composed for both.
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
  // Composed for both: the C99 literals (with --layout) and REL ERROR.
  ShortText single_c99_, y_c99_;
  QuotientText relative_;
  // The fields' texts.
  ShortText single_fraction_, y_word_, below_, above_, nearest_;
  ShortText ieee_bytes_array_, pic_bytes_array_, y_bytes_array_;
  DecimalText single_exact_, y_exact_, error_, ulp_error_;
};

}  // namespace fpshow
