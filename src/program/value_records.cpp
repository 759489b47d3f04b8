// SPDX-License-Identifier: MIT
#include "program/value_records.hpp"

#include <array>
#include <cstddef>

#include "console/dialogue_layouts.hpp"
#include "console/digit_word_values.hpp"
#include "console/output_value.hpp"
#include "console/write_record.hpp"
#include "failure/statement.hpp"
#include "numeric/digits_from_bit_pattern.hpp"
#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/pic_word.hpp"

namespace fpshow {

namespace {

using DigitValues = std::array<OutputValue, 1 + kDigitCount>;

constexpr DigitValues integer_values() noexcept {
  DigitValues values{};
  for (OutputValue& value : values) value = OutputValue::integer(0);
  return values;
}

// E and B(1) to B(32), integers throughout; B(1) to B(32) only where the
// record writer needs them as values.
constinit DigitValues digits = integer_values();
// The words' values live here too, not on the stack: a turn then keeps no
// array of its own that the stack check would guard.
constinit OutputValue ieee = OutputValue::real(Word32{});
constinit OutputValue pic = OutputValue::integer(0);

}  // namespace

// The steps of a turn of the dialogue after its read, in their order.
void show_value_records(CycleStorage& storage) {
  // The single-precision word comes first: a magnitude beyond the single
  // range ends the turn before the analysis.
  make_ieee_word(storage.Y, storage.ieee_word);
  // Away from the powers of two, E and the digits are the bit pattern's,
  // handed to the record writer in their word, which the dialogue's record
  // takes without making them into values; next to them (and for N other
  // than 32) the logarithm step and the digit search decide.
  PatternDigits pattern;
  if (storage.N == kDigitCount && digits_from_bit_pattern(storage.Y, pattern)) {
    storage.E = pattern.E;
    digits[0].set_integer(storage.E);
    const DigitWord word{1, pattern.digits};
    run_statement([word] { write_record(digits_record(), digits.data(), digits.size(), word); });
  } else {
    find_exponent(storage.Y, storage.L, storage.E);
    find_fraction_digits(storage.Y, storage.E, storage.N, storage.F, storage.B);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(kDigitCount); ++i) {
      digits[i].set_integer(storage.B[i]);
    }
    digits[0].set_integer(storage.E);
    run_statement([] { write_record(digits_record(), digits.data(), digits.size()); });
  }

  ieee.word = storage.ieee_word;  // a real throughout
  run_statement([] { write_record(ieee_record(), &ieee, 1); });

  // Building the PIC word rotates the IEEE word: it follows the IEEE record.
  make_pic_word(storage.Y, storage.ieee_word, storage.pic_word);
  pic.set_integer(storage.pic_word.as_integer());
  run_statement([] { write_record(pic_record(), &pic, 1); });
}

}  // namespace fpshow
