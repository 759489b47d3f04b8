// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "decimal_outcome.hpp"

namespace fpshow::testing {
namespace {

struct Case {
  std::string_view field;
  DecimalOutcome expected;
};

// Concatenation without operator+ (which trips a false -Wrestrict in GCC 12).
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

constexpr DecimalOutcome bits(std::uint64_t pattern) { return DecimalOutcome::value(pattern); }

void expect_cases(const Case* begin, const Case* end, bool range_test = true) {
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(convert_field(c->field, range_test), c->expected) << "field \"" << c->field << '"';
  }
}

template <std::size_t n>
void expect_cases(const Case (&cases)[n], bool range_test = true) {
  expect_cases(cases, cases + n, range_test);
}

// The forms of the syntax, each once: sign, point placement, the three
// exponent letters in both cases and the bare signed exponent.
TEST(ConvertDecimal, SyntaxFormsGiveTheirValues) {
  const Case cases[] = {
      {"0.1", bits(0x3FB999999999999A)},
      {"1.5", bits(0x3FF8000000000000)},
      {"1.5D0", bits(0x3FF8000000000000)},
      {"-2.5E3", bits(0xC0A3880000000000)},
      {"1.5+3", bits(0x4097700000000000)},
      {"1.5-3", bits(0x3F589374BC6A7EFA)},
      {".5", bits(0x3FE0000000000000)},
      {"5.", bits(0x4014000000000000)},
      {"+5", bits(0x4014000000000000)},
      {"-.5", bits(0xBFE0000000000000)},
      {"1.5e3", bits(0x4097700000000000)},
      {"1.5d+3", bits(0x4097700000000000)},
      {"1.5q-3", bits(0x3F589374BC6A7EFA)},
      {"1.5Q3", bits(0x4097700000000000)},
      {"15E-1", bits(0x3FF8000000000000)},
      {"0.00015E+1", bits(0x3F589374BC6A7EFA)},  // 0.0015
      {"1.E0", bits(0x3FF0000000000000)},
      {"000001.5000000", bits(0x3FF8000000000000)},
      {"1.5E0000000000000000000003", bits(0x4097700000000000)},  // the value fits 32 bits
  };
  expect_cases(cases);
}

// No significant digit: positive zero whatever the sign and exponent, and
// before the range tests; an empty field is a zero part of a complex constant.
TEST(ConvertDecimal, NoSignificantDigitIsPositiveZero) {
  const Case cases[] = {
      {"-0", bits(0)},        {"0E999", bits(0)},        {"", bits(0)},
      {"-0.000E-5", bits(0)}, {"0D2147483647", bits(0)}, {"-.0Q-2147483648", bits(0)},
      {"00000", bits(0)},     {"0.", bits(0)},
  };
  expect_cases(cases);
}

// Step 7 rounds N by the first bit cut off alone: a tie rounds up (not to
// even) and the round-up may carry into a 54th bit.
TEST(ConvertDecimal, SignificandRoundsByFirstCutBit) {
  const Case cases[] = {
      {"9007199254740993", bits(0x4340000000000001)},   // 2^53 + 1: tie, up (nearest even is 2^53)
      {"72057594037927935", bits(0x4370000000000000)},  // 2^56 − 1: carry to 2^56
      {"9007199254740992", bits(0x4340000000000000)},   // 2^53 exactly
      {"9007199254740995", bits(0x4340000000000002)},   // tie, up to even anyway
      {"18014398509481985", bits(0x4350000000000000)},  // 2^54 + 1: cut bits 01, below half
      {"18014398509481986", bits(0x4350000000000001)},  // 2^54 + 2: cut bits 10, a tie, up
      {"18014398509481987", bits(0x4350000000000001)},  // 2^54 + 3: above half, up
  };
  expect_cases(cases);
}

// 17 digits are kept and the rest dropped without rounding; trailing zeros
// of the kept digits do not count (they change N and k, not the value).
TEST(ConvertDecimal, SeventeenDigitsAreKeptUnrounded) {
  const Case cases[] = {
      // 90071992547409929|999...: N above 2^53, the dropped 9s would round up.
      {"90071992547409929999", bits(0x4413880000000001)},
      {"9007199254740992.9999", bits(0x4340000000000001)},
      {"0.000900719925474099299E4", bits(0x402203AF9EE75617)},
      {"1.00000000000000000000000000000001", bits(0x3FF0000000000000)},
      {"100000000000000000000", bits(0x4415AF1D78B58C40)},  // 1E20, k = 20 after the zeros go
  };
  expect_cases(cases);
}

// Large exponents: the scale factor's roundings decide the last bit.
TEST(ConvertDecimal, ScalingByLargePowers) {
  const Case cases[] = {
      {"1E23", bits(0x44B52D02C7E14AF6)},
      {"1E308", bits(0x7FE1CCF385EBC89F)},  // the nearest double would be ...C8A0
      {"1E22", bits(0x4480F0CF064DD592)},   // exact: 10^22 is a double
      {"1E-22", bits(0x3B5E392010175EE6)},
  };
  expect_cases(cases);
}

// Around the range limit 7FEFFFFFFFFFFFFB: equal passes, above is out of
// range unless the letter is Q; a product beyond the largest double is the
// overflow failure whatever the letter.
TEST(ConvertDecimal, RangeLimitAndOverflow) {
  const Case cases[] = {
      {"1.797693134862315E308", bits(0x7FEFFFFFFFFFFFFB)},
      {"-1.797693134862315E308", bits(0xFFEFFFFFFFFFFFFB)},
      {"1.7976931348623156E308", kOutOfRange},
      {"-1.7976931348623156E308", kOutOfRange},
      {"1.7976931348623156Q308", bits(0x7FEFFFFFFFFFFFFF)},
      {"1.7976931348623156q308", bits(0x7FEFFFFFFFFFFFFF)},
      {"1.8E308", kOverflow},
      {"1.8Q308", kOverflow},
      {"-1.8E308", kOverflow},
  };
  expect_cases(cases);
}

// Without the final range test (parts of a complex constant) only the
// leading-exponent test and the overflow remain.
TEST(ConvertDecimal, WithoutFinalRangeTest) {
  const Case cases[] = {
      {"1.7976931348623156E308", bits(0x7FEFFFFFFFFFFFFF)},
      {"-1.7976931348623156D308", bits(0xFFEFFFFFFFFFFFFF)},
      {"1E400", kOutOfRange},
      {"1E-309", kOutOfRange},
      {"1.8E308", kOverflow},
      {"2.5", bits(0x4004000000000000)},
  };
  expect_cases(cases, false);
}

// Below 2^-1022 the 53-bit quotient is rounded again to a multiple of
// 2^-1074; from 1E-309 on the leading exponent is out of range.
TEST(ConvertDecimal, SubnormalQuotientsAndLowerRange) {
  const Case cases[] = {
      {"1E-308", bits(0x000730D67819E8D2)},
      {"9.9999999999999999E-309", kOutOfRange},               // e = −309
      {"2.2250738585072014E-308", bits(0x0010000000000000)},  // smallest normal
      // Nearest is the largest subnormal 000FFFFFFFFFFFFF; the rounded 10^308
      // lifts the 53-bit quotient to 2^-1022.
      {"2.2250738585072011E-308", bits(0x0010000000000000)},
      {"1.0000000000000000E-308", bits(0x000730D67819E8D2)},  // trailing zeros: k = −308
      // k < −308: 10^216 is divided out first.
      {"1.5E-308", bits(0x000AC941B426DD3A)},                 // k = −309
      {"9.9999999999999999E-308", bits(0x0031FA182C40C60D)},  // k = −323, a normal result
      {"1.2345678901234567E-308", bits(0x0008E0A3A2BC301F)},
  };
  expect_cases(cases);
}

// The leading exponent is exact however far the digits or the exponent go.
TEST(ConvertDecimal, LeadingExponentRangeTest) {
  const Case cases[] = {
      {"1E400", kOutOfRange},
      {"1E-400", kOutOfRange},
      {"1E2147483647", kOutOfRange},
      {"1E-2147483648", kOutOfRange},
      {"-1E309", kOutOfRange},
      {"0.0001E312", bits(0x7FE1CCF385EBC89F)},  // e = 308: 1E308
      {"1000E306", kOutOfRange},                 // e = 309
      {"10E-309", bits(0x000730D67819E8D2)},     // e = −308
  };
  expect_cases(cases);
}

// Fields up to the record length and beyond: digits before or after the
// point move e by one each, however many there are.
TEST(ConvertDecimal, LongFields) {
  const std::string zeros(1020, '0');
  EXPECT_EQ(convert_field(cat({zeros, "1.5"})), bits(0x3FF8000000000000));
  EXPECT_EQ(convert_field(cat({".", zeros, "15E1021"})), bits(0x3FF8000000000000));
  EXPECT_EQ(convert_field(cat({".", zeros, "15"})), kOutOfRange);  // e = −1021
  EXPECT_EQ(convert_field(cat({"1", std::string(308, '0')})), bits(0x7FE1CCF385EBC89F));
  EXPECT_EQ(convert_field(cat({"1", std::string(309, '0')})), kOutOfRange);
  EXPECT_EQ(convert_field(cat({"1", std::string(1023, '0'), "E-1023"})), bits(0x3FF0000000000000));
  EXPECT_EQ(convert_field(cat({"1", std::string(1023, '7'), "E-1023"})),
            convert_field("1.7777777777777777"));
  EXPECT_EQ(convert_field(std::string(5000, '0')), bits(0));
  EXPECT_EQ(convert_field(cat({std::string(5000, '9'), "E-4999"})),
            convert_field("9.9999999999999999"));
  EXPECT_EQ(convert_field(cat({std::string(5000, '9'), "X"})), kMalformed);
}

// The field ends at its length, not at a terminator: what follows it in
// memory does not count.
TEST(ConvertDecimal, ReadsOnlyTheGivenLength) {
  const char text[] = "1.5E3";
  const DecimalResult cut = convert_decimal(text, 3, true);
  EXPECT_EQ(cut.verdict, DecimalVerdict::kValue);
  EXPECT_EQ(cut.value, 1.5);
  EXPECT_EQ(convert_decimal(text, 4, true).verdict, DecimalVerdict::kMalformed);  // "1.5E"
  const char with_nul[] = {'2', '\0', '5'};
  EXPECT_EQ(convert_decimal(with_nul, 1, true).value, 2.0);
  EXPECT_EQ(convert_decimal(with_nul, 3, true).verdict, DecimalVerdict::kMalformed);
}

// A number inside a longer text: the scan stops on the first character that
// cannot continue it, and what it gathered is what the whole field gives.
TEST(ConvertDecimal, PrefixScanStopsWhereTheNumberStops) {
  struct Stop {
    std::string_view text;
    std::string_view number;  // the part scanned; empty when the scan fails
  };
  const Stop stops[] = {
      {"1.5 2", "1.5"},       {"-0.25,", "-0.25"},     {"3*7.5", "3"},     {"1.5E3/", "1.5E3"},
      {"1.5-3)", "1.5-3"},    {"2.5D+07x", "2.5D+07"}, {"1.5.2", "1.5"},   {"7e5e5", "7e5"},
      {".5\t", ".5"},         {"1q2 ", "1q2"},         {"0.000", "0.000"}, {"12", "12"},
      {"1.5E ", ""},          {"1.5+x", ""},           {"+ 1", ""},        {". ", ""},
      {"1e99999999999 ", ""},
  };
  for (const Stop& s : stops) {
    DecimalField scanned;
    const char* const stop =
        scan_decimal_prefix(s.text.data(), s.text.data() + s.text.size(), scanned);
    if (s.number.empty()) {
      EXPECT_EQ(stop, nullptr) << s.text;
      continue;
    }
    ASSERT_NE(stop, nullptr) << s.text;
    EXPECT_EQ(std::string_view(s.text.data(), static_cast<std::size_t>(stop - s.text.data())),
              s.number);
    DecimalField whole;
    ASSERT_TRUE(scan_decimal_field(s.number.data(), s.number.size(), whole)) << s.number;
    const DecimalResult from_prefix = convert_decimal_field(scanned, true);
    const DecimalResult from_whole = convert_decimal_field(whole, true);
    EXPECT_EQ(from_prefix.verdict, from_whole.verdict) << s.text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(from_prefix.value),
              std::bit_cast<std::uint64_t>(from_whole.value))
        << s.text;
  }
}

// Everything the syntax refuses.
TEST(ConvertDecimal, MalformedFields) {
  const std::string_view fields[] = {
      // sign or point alone, or without a digit
      "+", "-", ".", "+.", "-.", "+E3", ".E3", "E3", "e", "Q",
      // exponent letter or sign without digits
      "1.5E", "1.5E+", "1.5e-", "1.5+", "1.5-", "1.5D", "1q",
      // a second point, sign or letter; a point or letter in the exponent
      "1.5E3.0", "1.5.2", "1..5", "1.5EE3", "1.5E+-3", "1.5+-3", "--1", "+-1", "1.5E3E3", "1.5+3+",
      "1.5E3-", "1.5E3D",
      // other characters anywhere
      "1.5X", "1.5abc", "x1", "1 5", "1,5", "1_000", "0x10", "1.5F3", "inf", "nan", "1.5E3 ",
      std::string_view("1\0", 2),
      std::string_view("\x80"
                       "1",
                       2),
      "1.5\r",
      // the exponent beyond 32 bits
      "1E2147483648", "1E-2147483649", "0E2147483648", "1E99999999999999999999",
      "1E184467440737095516161",  // 2^64·10 + 1: must not wrap around
  };
  for (const std::string_view field : fields) {
    EXPECT_EQ(convert_field(field), kMalformed) << "field \"" << field << '"';
    EXPECT_EQ(convert_field(field, false), kMalformed) << "field \"" << field << '"';
  }
}

}  // namespace
}  // namespace fpshow::testing
