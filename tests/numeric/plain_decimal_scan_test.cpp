// SPDX-License-Identifier: MIT
// The quick pass over plain numbers held to the general scanner: whatever it
// takes, the general scanner takes too and makes the same of it; the
// conversion after it is the same as convert_decimal's; and it takes the
// common shapes whole. Texts lie in heap blocks of their exact size, so that
// a read beyond the end is caught under ASan, and in front of more bytes,
// which the pass must leave alone.
#include "numeric/plain_decimal_scan.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "decimal_outcome.hpp"
#include "numeric/convert_decimal.hpp"
#include "numeric/decimal_field.hpp"
#include "numeric/decimal_field_conversion.hpp"

namespace fpshow::testing {
namespace {

bool same(const DecimalField& a, const DecimalField& b) {
  return a.negative == b.negative && a.significant == b.significant && a.exempt == b.exempt &&
         a.e == b.e && a.n == b.n && a.kept == b.kept;
}

std::string shown(const DecimalField& f) {
  return "{negative " + std::to_string(f.negative) + " significant " +
         std::to_string(f.significant) + " exempt " + std::to_string(f.exempt) + " e " +
         std::to_string(f.e) + " n " + std::to_string(f.n) + " kept " + std::to_string(f.kept) +
         "}";
}

// Where the quick pass stops in text followed by `after` (nullopt where it
// does not take the text), checked against the general scanner and, for
// the conversion, against convert_decimal on the same characters.
std::optional<std::size_t> checked_scan(std::string_view text, std::string_view after = "") {
  const std::size_t size = text.size() + after.size();
  const std::unique_ptr<char[]> block(new char[size == 0 ? 1 : size]);
  if (!text.empty()) std::memcpy(block.get(), text.data(), text.size());
  if (!after.empty()) std::memcpy(block.get() + text.size(), after.data(), after.size());
  const char* const begin = block.get();
  DecimalField quick;
  const char* const stop = scan_plain_decimal(begin, begin + size, quick);
  std::string whole(text);
  whole.append(after);
  const std::string context = ::testing::PrintToString(whole);
  if (stop == nullptr) return std::nullopt;
  EXPECT_TRUE(stop >= begin && stop <= begin + size) << context;
  const auto length = static_cast<std::size_t>(stop - begin);
  DecimalField general;
  EXPECT_TRUE(scan_decimal_field(begin, length, general)) << context << " taken " << length;
  EXPECT_TRUE(same(quick, general))
      << context << " quick " << shown(quick) << " general " << shown(general);
  for (const bool range_test : {true, false}) {
    DecimalResult result{DecimalVerdict::kMalformed, -1.0};
    EXPECT_EQ(convert_plain_decimal(begin, begin + size, range_test, result), stop) << context;
    const DecimalResult expected = convert_decimal(begin, length, range_test);
    EXPECT_EQ(result.verdict, expected.verdict) << context;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(result.value),
              std::bit_cast<std::uint64_t>(expected.value))
        << context;
  }
  return length;
}

// Long tails behind a text: digits, which a number must not run on into
// after a blank, and zero bytes.
constexpr std::string_view kLongTail = " 123456789012345678901234567890";
constexpr std::string_view kZeroTail("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                     30);

// Taken whole, at the end of memory and in front of a separator and more.
void expect_taken_whole(std::string_view text) {
  const std::string shown_text = ::testing::PrintToString(std::string(text));
  EXPECT_EQ(checked_scan(text), text.size()) << shown_text;
  EXPECT_EQ(checked_scan(text, " 12345678"), text.size()) << shown_text;
  EXPECT_EQ(checked_scan(text, std::string_view("\0\0\0\0\0\0\0\0", 8)), text.size()) << shown_text;
  EXPECT_EQ(checked_scan(text, kLongTail), text.size()) << shown_text;
  EXPECT_EQ(checked_scan(text, kZeroTail), text.size()) << shown_text;
}

TEST(PlainDecimalScan, TakesTheCommonShapesWhole) {
  const std::string_view fields[] = {
      "0",
      "7",
      "-0",
      "+5",
      "1.5",
      "-2.5E3",
      ".5",
      "5.",
      "-.5",
      "1.5D0",
      "1.5e-3",
      "1.5+3",
      "1.5-3",
      "1.5q-3",
      "1.5Q3",
      "15E-1",
      "0.00015E+1",
      "000001.5000000",
      "39.938",
      "5.9205604699610695E-234",
      "-606968877",
      "763614883283.79568E-47",
      "1.0005881959775151e-154",
      "100",
      "1E20",
      "100000000000000000000",
      "12345678",
      "123456789",
      "1234567890123456789",
      "12345678901234567890123",
      "-9670150024857019.28190E-34",
      "90071992547409929999",
      "1.00000000000000000000000000000001",
      "1.7976931348623156E308",
      "1.8E308",
      "1E400",
      "1E-400",
      "9.9999999999999999E-309",
      "1E9999999",
      "0E9999999",
      "0.0000000000000000",
      "-0.000E-5",
      "0000000000000000000",
  };
  for (const std::string_view field : fields) expect_taken_whole(field);
}

TEST(PlainDecimalScan, LeavesTheRestToTheGeneralScan) {
  // Not a number at all, a sign or point alone, a letter or sign without
  // digits, an exponent of eight digits or more, more than 19 mantissa
  // digits with fewer than 17 significant among the first 19.
  const std::string_view declined[] = {
      "",
      "+",
      "-",
      ".",
      "+.",
      "-.",
      ".E3",
      "E3",
      "x1",
      "1e",
      "1.5E+",
      "1.5-",
      "1q",
      "1E12345678",
      "1E00000003",
      "0.00000000000000000001",
      "00000000000000000000",
      "0000000000000000000012345678901234567",
      "0.000900719925474099299E4",
      "*5",
  };
  for (const std::string_view text : declined) {
    EXPECT_EQ(checked_scan(text), std::nullopt) << ::testing::PrintToString(std::string(text));
    EXPECT_EQ(checked_scan(text, " 1234567"), std::nullopt)
        << ::testing::PrintToString(std::string(text));
    EXPECT_EQ(checked_scan(text, kLongTail), std::nullopt)
        << ::testing::PrintToString(std::string(text));
  }
  // A shape that stops before a character that does not continue it: the
  // field there is for the general scan to judge.
  const struct {
    std::string_view text;
    std::size_t stop;
  } stopped[] = {
      {"1.5.", 3},    {"1.5E3.0", 5}, {"1..5", 2}, {"1.5EE3", std::string_view::npos},
      {"3*7", 1},     {"1.5abc", 3},  {"1 5", 1},  {std::string_view("1\0", 2), 1},
      {"1.5E3E3", 5}, {"1,5", 1},
  };
  for (const auto& s : stopped) {
    for (const std::string_view tail : {std::string_view(), kLongTail}) {
      const std::optional<std::size_t> at = checked_scan(s.text, tail);
      if (s.stop == std::string_view::npos) {
        EXPECT_EQ(at, std::nullopt) << s.text;
      } else {
        EXPECT_EQ(at, s.stop) << s.text;
      }
    }
  }
}

// Random texts over the characters of numbers and a few others: wherever the
// quick pass stops, the general scanner agrees on the field before it.
TEST(PlainDecimalScan, RandomTextsAgreeWithTheGeneralScan) {
  std::mt19937_64 random(0x91A1'4DEC);
  static const std::string kCharacters = "0000123456789999..++--eEdDqQ ,x*";
  std::size_t taken = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text(random() % 30, '0');
    for (char& c : text) c = kCharacters[random() % kCharacters.size()];
    // Short tails of digits, or long ones of the same characters, which the
    // reading may run into.
    std::string after(random() % 10, '5');
    if (random() % 2 == 0) {
      after.resize(30 + random() % 10);
      for (char& c : after) c = kCharacters[random() % kCharacters.size()];
    }
    if (checked_scan(text, after).has_value()) ++taken;
    if (::testing::Test::HasFailure()) break;
  }
  // The texts are made so that a good part start with a number.
  EXPECT_GT(taken, 20000u);
}

// Numbers as users write them: sign, 1 to 25 digits with leading and
// trailing zeros, the point anywhere or not written, an exponent of up to
// four digits with any letter or none: all taken whole.
TEST(PlainDecimalScan, RandomCommonShapesAreTakenWhole) {
  std::mt19937_64 random(0xC0'4404);
  static const std::string_view kSigns[] = {"", "+", "-"};
  static const std::string_view kLetters[] = {"", "E", "e", "D", "d", "Q", "q"};
  for (int i = 0; i < 100000; ++i) {
    std::string text(kSigns[random() % 3]);
    std::string digits(1 + random() % 25, '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    if (random() % 5 == 0) digits.insert(0, random() % 4, '0');
    if (digits.size() > 19 && digits.find_first_not_of('0') < digits.size() &&
        digits.find_first_not_of('0') > 2) {
      digits.erase(0, digits.find_first_not_of('0'));
    }
    // The point before, among or after the digits, or none.
    const std::size_t point = random() % (digits.size() + 2);
    text.append(digits, 0, point);
    if (point <= digits.size()) {
      text += '.';
      text.append(digits, point);
    }
    if (random() % 3 != 0) {
      const std::string_view letter = kLetters[random() % 7];
      text += letter;
      const std::string_view sign = kSigns[random() % 3];
      text += letter.empty() && sign.empty() ? "+" : sign;
      text += std::to_string(random() % (random() % 2 == 0 ? 400 : 10000));
    }
    expect_taken_whole(text);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace fpshow::testing
