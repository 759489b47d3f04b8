// SPDX-License-Identifier: MIT
// write_record composes in static storage: writing the dialogue's records
// takes nothing from the heap.
#include <gtest/gtest.h>

#include <array>

#include "console/dialogue_layouts.hpp"
#include "console/output_value.hpp"
#include "console/write_record.hpp"
#include "support/allocation_counter.hpp"
#include "support/captured_output.hpp"
#include "support/failure_capture.hpp"

namespace fpshow {
namespace {

// Counts heap allocations over 1000 rounds of four records, then checks for failures and the total
// output size, so that a zero count cannot come from records that were never written.
TEST(WriteRecordAllocation, DialogueRecordsAllocateNothing) {
  testing::CapturedOutput output;
  // One pass of the digits layout takes 33 values, so each call writes it without reversion.
  std::array<OutputValue, 33> digits{};
  digits.fill(OutputValue::integer(1));
  const OutputValue ieee = OutputValue::real(Word32(0x3DCCCCCDu));
  const OutputValue pic = OutputValue::integer(0x7B4CCCCD);

  // Read after the capture and the values are set up, which keeps their allocations out of the
  // count.
  const long before = testing::allocations_so_far();
  const auto failure = testing::failure_of([&] {
    for (int turn = 0; turn < 1000; ++turn) {
      write_record(prompt_record(), nullptr, 0);
      write_record(digits_record(), digits.data(), digits.size());
      write_record(ieee_record(), &ieee, 1);
      write_record(pic_record(), &pic, 1);
    }
  });
  const long during = testing::allocations_so_far() - before;

  EXPECT_EQ(failure, std::nullopt);
  EXPECT_EQ(during, 0);
  // Each turn writes 116 bytes, 116000 in all; the prompt's 10 have no line terminator.
  EXPECT_EQ(output.bytes().size(), 1000u * (10 + 58 + 24 + 24));
}

}  // namespace
}  // namespace fpshow
