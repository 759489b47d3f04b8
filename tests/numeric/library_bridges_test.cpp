// SPDX-License-Identifier: MIT
// The stand-ins of numeric/library_bridges.hpp against the real library of
// this build, on the values where conversions go wrong: subnormals, powers
// of two, ties, the range limits, 17-digit values and random bit patterns.
#include "numeric/library_bridges.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace fpshow {
namespace {

// The order matters: the constructed values come first, 21 + 3 * 2098 + 23 = 6338 of them, so a
// test that thins out its work from some index on still meets them all.
std::vector<double> hard_doubles() {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.1,
                                0.3,
                                1.0,
                                2.5,
                                0.125,
                                1e22,
                                1e23,
                                9007199254740993.0,
                                1.2345678901234568e+20,
                                123456.0,
                                1e-5,
                                5e-324,
                                2.2250738585072009e-308,
                                2.2250738585072014e-308,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN()};
  for (int k = -1074; k <= 1023; ++k) {
    // The bits are built directly: from 2^-1022 up the exponent field is k + 1023 with a zero
    // fraction; below that, one fraction bit, from bit 0 for 2^-1074 to bit 51 for 2^-1023.
    const double p = std::bit_cast<double>(k >= -1022 ? static_cast<std::uint64_t>(k + 1023) << 52
                                                      : std::uint64_t{1} << (k + 1074));
    values.push_back(p);
    // One more or less in the bit pattern is the neighbouring double, also across a change of
    // exponent. For k = -1074 the lower neighbour is pattern 0, which is +0.0.
    values.push_back(std::bit_cast<double>(std::bit_cast<std::uint64_t>(p) + 1));
    values.push_back(std::bit_cast<double>(std::bit_cast<std::uint64_t>(p) - 1));
  }
  double ten = 1.0;
  // The pushed values run from 1 to 1e22, the powers of ten that a double holds exactly, so the
  // repeated multiplication adds no rounding error to them.
  for (int k = 0; k < 23; ++k, ten *= 10) values.push_back(ten);
  std::mt19937_64 random(20270103);
  // Raw patterns also bring in NaNs with varied payloads and signs, so users of this list must
  // expect values that are not finite.
  for (int i = 0; i < 20000; ++i) values.push_back(std::bit_cast<double>(random()));
  // The shift leaves 52 bits, so the sign and the exponent field are zero.
  for (int i = 0; i < 2000; ++i)
    values.push_back(std::bit_cast<double>(random() >> 12));  // subnormal
  for (int i = 0; i < 2000; ++i) {
    // For example 128 / 1024 = 0.125 lies exactly between 0.12 and 0.13 when two decimals are
    // asked for.
    values.push_back(static_cast<double>(random() % 100000) /
                     1024.0);  // short binary fractions: ties
  }
  return values;
}

// to_chars writes no terminating zero, so the length comes from the returned pointer. The error
// check does not stop the test.
std::string text_of(std::to_chars_result result, const char* first) {
  EXPECT_EQ(result.ec, std::errc());
  return std::string(first, static_cast<const char*>(result.ptr));
}

TEST(LibraryBridges, BitCastAndRotationsAgree) {
  static_assert(bridges::bit_cast<std::uint64_t>(1.0) == 0x3FF0000000000000u);
  static_assert(bridges::bit_cast<float>(0x3DCCCCCDu) == 0.1f);
  for (std::uint32_t word : {0x00000001u, 0x80000000u, 0x3DCCCCCDu, 0xFFFF0000u}) {
    for (int count = -40; count <= 40; ++count) {
      // The expected word uses only a distance of 0 to 31 and a direction: count -40 becomes 8
      // places to the right, and 32 becomes no rotation.
      const unsigned places = static_cast<unsigned>(count < 0 ? -count : count) % 32;
      const std::uint32_t left = count < 0 ? std::rotr(word, static_cast<int>(places))
                                           : std::rotl(word, static_cast<int>(places));
      EXPECT_EQ(bridges::rotl(word, count), left) << word << " " << count;
      // Rotating right by -count must equal rotating left by count, so one expected word serves
      // both functions and both signs.
      EXPECT_EQ(bridges::rotr(word, -count), left) << word << " " << count;
    }
  }
  const auto buffer = bridges::make_unique_for_overwrite<char[]>(16);
  buffer[15] = 'x';
  EXPECT_EQ(buffer[15], 'x');
}

TEST(LibraryBridges, ShortestTextsAgree) {
  char a[64];
  char b[64];
  for (const double x : hard_doubles()) {
    // Comparing texts lets NaNs be checked too, and a failure prints the bit pattern, which
    // identifies the value exactly.
    ASSERT_EQ(text_of(bridges::to_chars(a, a + sizeof a, x), a),
              text_of(std::to_chars(b, b + sizeof b, x), b))
        << std::hex << std::bit_cast<std::uint64_t>(x);
  }
  std::mt19937 random(6);
  std::vector<std::uint32_t> words = {0u,          1u,          0x007FFFFFu, 0x00800000u,
                                      0x7F7FFFFFu, 0x4B000001u, 0x7F800000u, 0xFF800000u,
                                      0x7FC00000u, 0x80000001u};
  for (int i = 0; i < 50000; ++i) words.push_back(static_cast<std::uint32_t>(random()));
  // Floats with a zero fraction: zero, then each normal power of two. Above the smallest one, the
  // gap below is half the gap above, so the range that reads back to the value is lopsided.
  for (std::uint32_t e = 0; e < 255; ++e) words.push_back(e << 23);
  for (const std::uint32_t word : words) {
    const float x = std::bit_cast<float>(word);
    ASSERT_EQ(text_of(bridges::to_chars(a, a + sizeof a, x), a),
              text_of(std::to_chars(b, b + sizeof b, x), b))
        << std::hex << word;
  }
}

TEST(LibraryBridges, FixedAndScientificTextsAgree) {
  // The longest text here is a sign, 309 digits, a point and 1074 decimals, 1385 characters.
  std::vector<char> a(2000);
  std::vector<char> b(2000);
  const std::vector<double> values = hard_doubles();
  // The constructed values are all visited; from index 7000 on, only every seventh random one is,
  // as the long precisions are slow.
  for (std::size_t i = 0; i < values.size(); i += (i < 7000 ? 1 : 7)) {
    const double x = values[i];
    // Precision 766 gives 767 significant digits, enough to write any finite double exactly; 16
    // gives the 17 digits that identify one.
    for (int precision : {0, 1, 2, 5, 8, 16, 17, 30, 766}) {
      ASSERT_EQ(text_of(bridges::to_chars(a.data(), a.data() + a.size(), x,
                                          std::chars_format::scientific, precision),
                        a.data()),
                text_of(std::to_chars(b.data(), b.data() + b.size(), x,
                                      std::chars_format::scientific, precision),
                        b.data()))
          << std::hex << std::bit_cast<std::uint64_t>(x) << std::dec << " precision " << precision;
    }
    // 1074 decimals are what 2^-1074 needs, so the last precision rounds nothing.
    for (int precision : {0, 1, 3, 6, 20, 1074}) {
      ASSERT_EQ(text_of(bridges::to_chars(a.data(), a.data() + a.size(), x,
                                          std::chars_format::fixed, precision),
                        a.data()),
                text_of(std::to_chars(b.data(), b.data() + b.size(), x, std::chars_format::fixed,
                                      precision),
                        b.data()))
          << std::hex << std::bit_cast<std::uint64_t>(x) << std::dec << " precision " << precision;
    }
  }
}

TEST(LibraryBridges, ShortBuffersAreTooSmall) {
  char a[8];
  char b[8];
  for (std::size_t size : {0u, 1u, 4u, 5u, 6u}) {
    const auto mine = bridges::to_chars(a, a + size, 123456.0, std::chars_format::fixed, 0);
    const auto real = std::to_chars(b, b + size, 123456.0, std::chars_format::fixed, 0);
    EXPECT_EQ(mine.ec, real.ec) << size;
    // On failure std::to_chars returns the end of the buffer, so this also pins the pointer for
    // the sizes below the six characters needed.
    EXPECT_EQ(mine.ptr - a, real.ptr - b) << size;
    const auto shortest = bridges::to_chars(a, a + size, 0.1);
    EXPECT_EQ(shortest.ec, size >= 3 ? std::errc() : std::errc::value_too_large) << size;
  }
}

// The decimal halfway between two doubles, exactly: their exact decimals
// added and halved, digit by digit.
std::string midpoint_text(double low, double high) {
  // Both arguments must be finite and not negative, because the loops below take each character
  // other than the point for a digit.
  std::vector<char> a(2000);
  std::vector<char> b(2000);
  const auto exact = [](std::vector<char>& buffer, double x) {
    // Two neighbouring subnormals can have a midpoint with 1075 decimals. The 1075th digit of each
    // double itself is zero and leaves room for the final 5 of the halving.
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                 std::chars_format::fixed, 1075);
    return std::string(buffer.data(), r.ptr);
  };
  std::string x = exact(a, low);
  std::string y = exact(b, high);
  const std::size_t point_x = x.find('.');
  const std::size_t point_y = y.find('.');
  // Both texts have equally many decimals, so once the points line up the lengths match and index
  // i means the same place in both.
  if (point_x < point_y) x.insert(0, point_y - point_x, '0');
  if (point_y < point_x) y.insert(0, point_x - point_y, '0');
  std::string sum(x.size() + 1, '0');
  int carry = 0;
  // Digit i goes to sum[i + 1], keeping sum[0] for the last carry; the point passes the carry on.
  // 0.75 and 0.50 give 01.25.
  for (std::size_t i = x.size(); i-- > 0;) {
    if (x[i] == '.') {
      sum[i + 1] = '.';
      continue;
    }
    const int d = (x[i] - '0') + (y[i] - '0') + carry;
    sum[i + 1] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  sum[0] = static_cast<char>('0' + carry);
  std::string half;
  int rest = 0;
  // Long division by two from the left, the remainder carried as ten into the next digit: 01.250
  // becomes 00.625. The leading zeros stay and do not change the value read.
  for (char c : sum) {
    if (c == '.') {
      half += '.';
      continue;
    }
    const int d = rest * 10 + (c - '0');
    half += static_cast<char>('0' + d / 2);
    rest = d % 2;
  }
  if (rest != 0) half += '5';
  return half;
}

// Both results start at -1, so a failed conversion must also leave its target untouched. The bytes
// are compared because == would equate 0 with -0 and reject equal NaNs.
template <class Real>
void expect_same_reading(const std::string& text) {
  Real mine = -1;
  Real real = -1;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto m = bridges::from_chars(first, last, mine);
  const auto r = std::from_chars(first, last, real);
  ASSERT_EQ(m.ec, r.ec) << text;
  // The end pointer shows how much was accepted: "1e" must stop after the 1, since an exponent
  // without digits is not part of the number.
  ASSERT_EQ(m.ptr - first, r.ptr - first) << text;
  ASSERT_EQ(std::memcmp(&mine, &real, sizeof(Real)), 0) << text;
}

TEST(LibraryBridges, ReadingsAgree) {
  const std::vector<std::string> cases = {
      "0",
      "-0",
      "1",
      "0.1",
      ".5",
      "5.",
      "1e",
      "1e+",
      "1.5x",
      "-",
      "",
      ".",
      "e5",
      "+1",
      "inf",
      "-Infinity",
      "infx",
      "nan",
      "NaN(123)",
      "1e-50",
      "7e-46",
      "1e-45",
      "3.4028235e38",
      "3.4028236e38",
      "1e39",
      "2e-324",
      "3e-324",
      "1e309",
      "1e-400",
      "1e400",
      "0e999999",
      "1.797693134862315807e308",
      "1.7976931348623159e308",
      "000000000000000000000000000000000001.5e-0000000000000000001",
      "2.2250738585072011e-308",
      std::string(900, '1') + "e-700",
      "0." + std::string(500, '0') + "1",
      "1" + std::string(800, '0') + "1e-800"};
  // Each text is read in both precisions because the outcome can differ: 1e39 is an ordinary
  // double but overflows a float.
  for (const std::string& text : cases) {
    expect_same_reading<double>(text);
    expect_same_reading<float>(text);
  }
  char buffer[64];
  for (const double x : hard_doubles()) {
    // Skips NaN, which differs from itself, and the infinities, whose difference with themselves
    // is NaN.
    if (!(x == x) || x - x != 0) continue;
    const double next = std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + 1);
    expect_same_reading<double>(text_of(std::to_chars(buffer, buffer + sizeof buffer, x), buffer));
    expect_same_reading<double>(
        text_of(std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 19),
                buffer));
    expect_same_reading<float>(
        text_of(std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 8),
                buffer));
    // The midpoint needs x positive and its upper neighbour finite, which rules out the largest
    // double. The remainder test keeps about one value in 97, as these texts exceed a thousand
    // characters.
    if (x > 0 && next - next == 0 && std::bit_cast<std::uint64_t>(x) % 97 == 0) {
      // The midpoint, and the midpoint a trace above and below: the tie
      // goes to the even side.
      const std::string mid = midpoint_text(x, next);
      expect_same_reading<double>(mid);
      // The extra digits extend the decimals, so the value lies just above the tie and must round
      // up to next. A reader that drops the tail would see a tie and go wrong whenever x is even.
      expect_same_reading<double>(mid + "000000000000000000001");
    }
  }
  // Midpoints between floats are doubles: their exact decimals are ties.
  std::mt19937 random(29);
  std::vector<char> text(2000);
  for (int i = 0; i < 20000; ++i) {
    // The mask clears the sign, the lowest exponent bit and the last fraction bit: the float is
    // finite and even, and word + 1 is its odd neighbour in the same binade.
    const std::uint32_t word = static_cast<std::uint32_t>(random()) & 0x7F7FFFFEu;
    // The sum and its half are exact in double, so mid is a true tie, which goes to word.
    const double mid = (static_cast<double>(std::bit_cast<float>(word)) +
                        static_cast<double>(std::bit_cast<float>(word + 1))) /
                       2;
    for (double y : {mid, std::bit_cast<double>(std::bit_cast<std::uint64_t>(mid) + 1),
                     std::bit_cast<double>(std::bit_cast<std::uint64_t>(mid) - 1)}) {
      // 767 significant digits write y exactly; a shorter text could fall on the other side of the
      // tie.
      expect_same_reading<float>(text_of(std::to_chars(text.data(), text.data() + text.size(), y,
                                                       std::chars_format::scientific, 766),
                                         text.data()));
    }
  }
}

}  // namespace
}  // namespace fpshow
