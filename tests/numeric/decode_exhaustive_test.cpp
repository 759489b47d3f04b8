// SPDX-License-Identifier: MIT
// Opt-in (label "exhaustive"): every one of the 2^32 single words decoded.
// Class and fields against the hardware's reading, the PIC word against
// make_pic_word, the PIC word decoded back, and the shortest decimal read
// back through the dialogue's own conversion and single rounding. The words
// whose decimal reads back as another word are printed with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "single_word_check.hpp"

namespace fpshow {
namespace {

TEST(Exhaustive, EverySingleWordDecoded) {
  using testing::ReadBack;
  const auto start = std::chrono::steady_clock::now();
  constexpr std::uint64_t kChunk = 1u << 20;
  std::atomic<std::uint64_t> next{0};
  std::atomic<std::uint64_t> faults{0};
  std::atomic<std::uint64_t> counts[5]{};
  std::mutex report;
  std::vector<std::uint32_t> unexplained;
  auto work = [&] {
    for (std::uint64_t first; (first = next.fetch_add(kChunk)) < (std::uint64_t{1} << 32);) {
      for (std::uint64_t p = first; p < first + kChunk; ++p) {
        const auto word = static_cast<std::uint32_t>(p);
        const testing::SingleWordCheck c = testing::check_single_word(word);
        counts[static_cast<int>(c.read_back)].fetch_add(1, std::memory_order_relaxed);
        if (!c.fault.empty() && faults.fetch_add(1) < 10) {
          const std::lock_guard<std::mutex> lock(report);
          ADD_FAILURE() << c.fault;
        }
        if (c.read_back == ReadBack::kOtherWord || c.read_back == ReadBack::kRefused) {
          const std::lock_guard<std::mutex> lock(report);
          std::printf(
              "%08X reads back as %08X: nearest double of its text %s halfway, "
              "conversion %s it\n",
              word, c.read_back_word, c.nearest_double_is_halfway ? "is" : "is not",
              c.conversion_differs ? "differs from" : "gives");
          if (!c.nearest_double_is_halfway) unexplained.push_back(word);
        }
      }
    }
  };
  std::vector<std::thread> threads;
  const unsigned count = std::max(4u, std::thread::hardware_concurrency());
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "single words: %llu read back, %llu not numbers, %llu zero unsigned, %llu as "
      "another word, %llu refused; %llu faults; %.1f s on %u threads\n",
      static_cast<unsigned long long>(counts[0].load()),
      static_cast<unsigned long long>(counts[1].load()),
      static_cast<unsigned long long>(counts[2].load()),
      static_cast<unsigned long long>(counts[3].load()),
      static_cast<unsigned long long>(counts[4].load()),
      static_cast<unsigned long long>(faults.load()), seconds, count);
  EXPECT_EQ(faults.load(), 0u);
  EXPECT_EQ(counts[static_cast<int>(ReadBack::kRefused)].load(), 0u);
  EXPECT_TRUE(unexplained.empty());
  // Infinities and NaNs: the exponent field 255 with any sign and fraction.
  EXPECT_EQ(counts[static_cast<int>(ReadBack::kNotANumber)].load(), std::uint64_t{1} << 24);
}

}  // namespace
}  // namespace fpshow
