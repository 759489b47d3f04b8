// SPDX-License-Identifier: MIT
#include "numeric/eight_digits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace fpshow {
namespace {

// The word a little-endian load of these eight bytes gives, on any host.
std::uint64_t word_of(const std::string& bytes) {
  std::uint64_t word = 0;
  for (int i = 7; i >= 0; --i)
    word = word << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  return word;
}

int digits_before_other(const std::string& bytes) {
  int run = 0;
  while (run < 8 && bytes[static_cast<std::size_t>(run)] >= '0' &&
         bytes[static_cast<std::size_t>(run)] <= '9')
    ++run;
  return run;
}

// Every byte value once at every place after a run of digits, and random
// words of digits with one other byte, against reading them one at a time.
TEST(EightDigits, RunAndValueMatchOneDigitAtATime) {
  std::mt19937_64 random(0x8D16'175);
  const auto check = [](const std::string& bytes) {
    const std::uint64_t values = eight_digits::digit_values(word_of(bytes));
    const int run = digits_before_other(bytes);
    ASSERT_EQ(eight_digits::digit_run(values), run) << ::testing::PrintToString(bytes);
    for (int count = 1; count <= run; ++count) {
      ASSERT_EQ(eight_digits::value_of(values, count),
                std::stoul(bytes.substr(0, static_cast<std::size_t>(count))))
          << ::testing::PrintToString(bytes) << " count " << count;
    }
  };
  for (int other = 0; other < 256; ++other) {
    for (std::size_t at = 0; at < 8; ++at) {
      std::string bytes = "98765432";
      bytes[at] = static_cast<char>(other);
      check(bytes);
    }
  }
  for (int i = 0; i < 100000; ++i) {
    std::string bytes(8, '0');
    for (char& c : bytes) c = static_cast<char>('0' + random() % 10);
    if (random() % 2 == 0) bytes[random() % 8] = static_cast<char>(random() % 256);
    check(bytes);
  }
  // Any bytes at all after the digits, those whose addition carries into
  // the next byte (0x8A and above) among them.
  for (int i = 0; i < 100000; ++i) {
    std::string bytes(8, '0');
    const std::size_t run = random() % 9;
    for (std::size_t k = 0; k < 8; ++k) {
      bytes[k] = static_cast<char>(k < run ? '0' + random() % 10 : random() % 256);
    }
    check(bytes);
  }
  check("99999999");
  check("00000000");
}

}  // namespace
}  // namespace fpshow
