// SPDX-License-Identifier: MIT
#include "console/line_end_scan.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace fpshow {
namespace {

// Bytes that stop the copy, bytes close to them in value or in their low
// seven bits (so that a search that drops the high bit stops early), and
// ordinary characters.
constexpr unsigned char kStops[] = {'\n', '\r', 0x1A};
constexpr unsigned char kOthers[] = {'1',  '.',  ' ',  '\t', 0x00, 0x0B, 0x0C, 0x0E,
                                     0x19, 0x1B, 0x1F, 0x8A, 0x8D, 0x9A, 0x80, 0xFF};

struct Scan {
  std::size_t stop;
  std::string copy;
};

// Runs the search over `before` followed by the stop byte, from a heap block
// that ends right after the stop, so that a read beyond it is caught under
// ASan; the copy goes to a block of the run's size. `from` bytes of another
// kind stand in front.
Scan run(const std::string& before, unsigned char stop, std::size_t from) {
  const std::unique_ptr<char[]> bytes(new char[from + before.size() + 1]);
  std::memset(bytes.get(), '\n', from);
  std::memcpy(bytes.get() + from, before.data(), before.size());
  bytes[from + before.size()] = static_cast<char>(stop);
  const std::unique_ptr<char[]> out(new char[before.size() + 1]);
  const std::size_t at = copy_to_line_end(bytes.get(), from, out.get());
  const std::size_t stop_at = at - from;
  return {stop_at, std::string(out.get(), stop_at < before.size() ? stop_at : before.size())};
}

void expect_found(const std::string& before, unsigned char stop, std::size_t from) {
  const Scan scan = run(before, stop, from);
  ASSERT_EQ(scan.stop, before.size()) << ::testing::PrintToString(before) << " from " << from;
  ASSERT_EQ(scan.copy, before) << from;
}

// Every stop byte after every length of run from 0 to 40 bytes, behind 0 to
// 7 other bytes, with each other byte kind in the run.
TEST(LineEndScan, StopsAtTheFirstStopByteOnly) {
  for (const unsigned char stop : kStops) {
    for (const unsigned char other : kOthers) {
      for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t from = 0; from < 8; ++from) {
          std::string before(length, '7');
          if (length > 0) before[length / 2] = static_cast<char>(other);
          if (length > 1) before[length - 1] = static_cast<char>(other);
          expect_found(before, stop, from);
        }
      }
    }
  }
}

}  // namespace
}  // namespace fpshow
