// write_record composes in static storage: writing the dialogue's records
// takes nothing from the heap. The global operator new is replaced here to
// count the requests.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "captured_output.hpp"
#include "console/dialogue_layouts.hpp"
#include "console/output_value.hpp"
#include "console/write_record.hpp"
#include "support/failure_capture.hpp"

namespace {
std::atomic<long> allocations{0};
}

// The replacements hand malloc's memory back to free; GCC cannot see that
// they pair up and warns once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace fpshow {
namespace {

TEST(WriteRecordAllocation, DialogueRecordsAllocateNothing) {
  testing::CapturedOutput output;
  std::array<OutputValue, 33> digits{};
  digits.fill(OutputValue::integer(1));
  const OutputValue ieee = OutputValue::real(Word32(0x3DCCCCCDu));
  const OutputValue pic = OutputValue::integer(0x7B4CCCCD);

  const long before = allocations.load();
  const auto failure = testing::failure_of([&] {
    for (int turn = 0; turn < 1000; ++turn) {
      write_record(prompt_record(), nullptr, 0);
      write_record(digits_record(), digits.data(), digits.size());
      write_record(ieee_record(), &ieee, 1);
      write_record(pic_record(), &pic, 1);
    }
  });
  const long during = allocations.load() - before;

  EXPECT_EQ(failure, std::nullopt);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(output.bytes().size(), 1000u * (10 + 58 + 24 + 24));
}

}  // namespace
}  // namespace fpshow
