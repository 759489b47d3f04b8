// SPDX-License-Identifier: MIT
// The turn's three records held to the general analysis: the exponent and
// digits read off the bit pattern, handed to the record writer in one word,
// must write what the logarithm step and the digit search write.
#include "program/value_records.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "console/dialogue_layouts.hpp"
#include "console/output_value.hpp"
#include "console/write_record.hpp"
#include "failure/statement.hpp"
#include "numeric/cycle_storage.hpp"
#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/pic_word.hpp"
#include "support/captured_output.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

using testing::CapturedOutput;
using testing::failure_of;

// The turn as the general path makes it: the logarithm step, the digit
// search, each digit set as its own value.
void general_turn(CycleStorage& storage) {
  make_ieee_word(storage.Y, storage.ieee_word);
  find_exponent(storage.Y, storage.L, storage.E);
  find_fraction_digits(storage.Y, storage.E, storage.N, storage.F, storage.B);
  std::array<OutputValue, 1 + kDigitCount> digits;
  digits[0] = OutputValue::integer(storage.E);
  for (std::size_t i = 1; i < digits.size(); ++i) digits[i] = OutputValue::integer(storage.B[i]);
  run_statement([&] { write_record(digits_record(), digits.data(), digits.size()); });
  const OutputValue ieee = OutputValue::real(storage.ieee_word);
  run_statement([&] { write_record(ieee_record(), &ieee, 1); });
  make_pic_word(storage.Y, storage.ieee_word, storage.pic_word);
  const OutputValue pic = OutputValue::integer(storage.pic_word.as_integer());
  run_statement([&] { write_record(pic_record(), &pic, 1); });
}

struct TurnOutcome {
  std::string bytes;
  std::optional<FailureCode> failure;
  std::int32_t E;
};

template <class Turn>
TurnOutcome outcome_of(double Y, Turn turn) {
  CycleStorage storage;
  storage.Y = Y;
  CapturedOutput output;
  TurnOutcome outcome;
  outcome.failure = failure_of([&] { turn(storage); });
  outcome.bytes = output.bytes();
  outcome.E = storage.E;
  return outcome;
}

void expect_general_turn(double Y) {
  const TurnOutcome turn = outcome_of(Y, show_value_records);
  const TurnOutcome general = outcome_of(Y, general_turn);
  EXPECT_EQ(turn.bytes, general.bytes) << std::hexfloat << Y;
  EXPECT_EQ(turn.failure, general.failure) << std::hexfloat << Y;
  if (!general.failure) {
    EXPECT_EQ(turn.E, general.E) << std::hexfloat << Y;
  }
}

double steps_from(double x, std::int64_t steps) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(steps));
}

TEST(ValueRecords, TurnWritesWhatTheGeneralPathWrites) {
  const double edges[] = {
      // Worked turns and the largest single.
      1.0, -1.0, 0.1, -0.1, 1.5, 123.456, 3.4028234663852886e38,
      // Next to powers of two, on both sides of where the quotient lifts E.
      steps_from(8.0, -4), steps_from(8.0, -8), steps_from(0x1p1000, -355),
      steps_from(0x1p1000, -356), steps_from(0x1p-1000, -300), steps_from(0x1p-1000, -355),
      steps_from(0x1p-1000, -356), steps_from(0x1p-1000, -4096), steps_from(0x1p-1000, 4096),
      steps_from(2.0, 1), 0x1p-1023, steps_from(0x1p-1023, -88), 0x1p-1022,
      // Failures: zero, E below -1023, beyond the singles, not finite.
      0.0, -0.0, steps_from(0x1p-1023, -89), 0x1p-1074, 0x1p128 - 0x1p103, 0x1p200,
      std::bit_cast<double>(std::uint64_t{0x7FF0000000000000}),
      std::bit_cast<double>(std::uint64_t{0x7FF8000000000000}),
      // Single denormals and the single range's end.
      1e-40, -1e-45, 0x1p128 - 0x1p104};
  for (const double Y : edges) expect_general_turn(Y);

  std::mt19937_64 random(20261220);
  for (int n = 0; n < 3000; ++n) {
    // Magnitudes spread over the single range and a little beyond; every
    // other one within 2^13 steps of a power of two.
    const int exponent = static_cast<int>(random() % 300) - 150;
    const auto offset = static_cast<std::int64_t>(random() % 16384) - 8192;
    const double Y = n % 2 == 0
                         ? std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent)
                         : steps_from(std::ldexp(1.0, exponent), offset);
    expect_general_turn((random() & 1) != 0 ? -Y : Y);
  }
}

}  // namespace
}  // namespace fpshow
