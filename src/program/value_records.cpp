// SPDX-License-Identifier: MIT
#include "program/value_records.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/dialogue_layouts.hpp"
#include "console/digit_word.hpp"
#include "console/layout_records.hpp"
#include "console/output_value.hpp"
#include "console/write_record.hpp"
#include "failure/statement.hpp"

namespace fpshow {

namespace {

using DigitValues = std::array<OutputValue, 1 + kDigitCount>;

constexpr DigitValues integer_values() noexcept {
  DigitValues values{};
  for (OutputValue& value : values) value = OutputValue::integer(0);
  return values;
}

// E and B(1) to B(32), integers throughout. The values live here, not on
// the stack: a turn then keeps no array of its own that the stack check
// would guard.
constinit DigitValues digits = integer_values();
constinit OutputValue ieee = OutputValue::real(Word32{});
constinit OutputValue pic = OutputValue::integer(0);
// A layout's word: its high half first for the double.
constinit std::array<OutputValue, 2> layout_values = {OutputValue::integer(0),
                                                      OutputValue::integer(0)};

}  // namespace

void write_value_records(const TurnAnalysis& analysis) {
  digits[0].set_integer(analysis.E);
  // The digits go to the record in their word: its plan composes them from
  // it, and they are made into values only where a record needs them so.
  const DigitWord word{1, analysis.digits};
  run_statement([word] { write_record(digits_record(), digits.data(), digits.size(), word); });
  ieee.word = analysis.ieee;  // a real throughout
  run_statement([] { write_record(ieee_record(), &ieee, 1); });
  pic.set_integer(analysis.pic.as_integer());
  run_statement([] { write_record(pic_record(), &pic, 1); });
  if (!analysis.extra.empty()) write_layout_records(analysis);
}

void write_layout_records(const TurnAnalysis& analysis) {
  for (const WordLayoutEntry& entry : kWordLayouts) {
    if (!analysis.extra.has(entry.layout)) continue;
    const LayoutWord& word = analysis.word(entry.layout);
    if (!word.held) {
      run_statement([&] { write_record(layout_none_record(entry.layout), nullptr, 0); });
      continue;
    }
    const std::size_t count = entry.hex_digits > 8 ? 2 : 1;
    layout_values[0].set_integer(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(count == 2 ? word.word >> 32 : word.word)));
    layout_values[1].set_integer(static_cast<std::int32_t>(static_cast<std::uint32_t>(word.word)));
    run_statement([&] { write_record(layout_record(entry.layout), layout_values.data(), count); });
  }
}

void show_value_records(CycleStorage& storage) {
  // In the static data, like the values: a turn then sets up no analysis
  // of its own, with room for every layout's word, on the stack.
  static constinit TurnAnalysis analysis;
  analyse_turn(storage, analysis);
  write_value_records(analysis);
}

}  // namespace fpshow
