// SPDX-License-Identifier: MIT
#include "program/value_records.hpp"

#include <array>
#include <cstddef>

#include "console/dialogue_layouts.hpp"
#include "console/output_value.hpp"
#include "console/write_record.hpp"
#include "failure/statement.hpp"
#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/pic_word.hpp"

namespace fpshow {

// The steps of a turn of run_conversion_cycle after its read, in its order.
void show_value_records(CycleStorage& storage) {
  make_ieee_word(storage.Y, storage.ieee_word);
  find_exponent(storage.Y, storage.L, storage.E);
  find_fraction_digits(storage.Y, storage.E, storage.N, storage.F, storage.B);

  std::array<OutputValue, 1 + kDigitCount> digits{};
  digits[0] = OutputValue::integer(storage.E);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(kDigitCount); ++i) {
    digits[i] = OutputValue::integer(storage.B[i]);
  }
  run_statement([&] { write_record(digits_record(), digits.data(), digits.size()); });

  const OutputValue ieee = OutputValue::real(storage.ieee_word);
  run_statement([&] { write_record(ieee_record(), &ieee, 1); });

  // Building the PIC word rotates the IEEE word: it follows the IEEE record.
  make_pic_word(storage.Y, storage.ieee_word, storage.pic_word);
  const OutputValue pic = OutputValue::integer(storage.pic_word.as_integer());
  run_statement([&] { write_record(pic_record(), &pic, 1); });
}

}  // namespace fpshow
