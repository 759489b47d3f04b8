// SPDX-License-Identifier: MIT
#include "program/value_records.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/dialogue_layouts.hpp"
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

using EightDigitValues = std::array<OutputValue, 8>;

// The digits of every byte as values, most significant first: four copies
// make the 32 values of a digit word, all eight bytes of each as
// OutputValue::integer makes them.
constexpr auto kByteDigitValues = [] {
  std::array<EightDigitValues, 256> table{};
  for (std::size_t n = 0; n < 256; ++n) {
    for (std::size_t b = 0; b < 8; ++b)
      table[n][b] = OutputValue::integer(static_cast<std::int32_t>((n >> (7 - b)) & 1u));
  }
  return table;
}();

// values[0 .. 31] from the bits of word, bit 31 first.
void spread_digit_word(std::uint32_t word, OutputValue* values) noexcept {
  constexpr std::size_t kSize = sizeof(EightDigitValues);
  static_assert(kSize == 8 * sizeof(OutputValue));
  for (std::size_t byte = 0; byte < 4; ++byte) {
    const std::uint32_t bits = word >> (24 - 8 * byte) & 0xFFu;
    std::memcpy(static_cast<void*>(values + 8 * byte), kByteDigitValues[bits].data(), kSize);
  }
}
constinit OutputValue ieee = OutputValue::real(Word32{});
constinit OutputValue pic = OutputValue::integer(0);
// A layout's word: its high half first for the double.
constinit std::array<OutputValue, 2> layout_values = {OutputValue::integer(0),
                                                      OutputValue::integer(0)};

}  // namespace

void write_value_records(const TurnAnalysis& analysis) {
  digits[0].set_integer(analysis.E);
  spread_digit_word(analysis.digits, &digits[1]);
  run_statement([] { write_record(digits_record(), digits.data(), digits.size()); });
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
  TurnAnalysis analysis;
  analyse_turn(storage, analysis);
  write_value_records(analysis);
}

}  // namespace fpshow
