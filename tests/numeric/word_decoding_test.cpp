// SPDX-License-Identifier: MIT
// Decoding words: classes and fields, the PIC layout's special encodings,
// the hexadecimal text of a word, and a sample of a million single words
// checked against the hardware's reading and the dialogue's words.
#include "numeric/word_decoding.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "numeric/word_field.hpp"
#include "single_word_check.hpp"

namespace fpshow {
namespace {

constexpr std::uint64_t kSeed = 0xDEC0'DE5E'ED00'0011;

struct FieldCase {
  std::uint64_t word;
  WordLayout layout;
  WordClass word_class;
  bool negative;
  std::int32_t biased_exponent, exponent;
  std::uint64_t fraction, nan_payload;
  std::uint32_t ieee_word, pic_word;
  PicReading pic_reading;
};

constexpr auto kSingle = WordLayout::kIeee;
constexpr auto kPic = WordLayout::kPic;
constexpr auto kDouble = WordLayout::kDouble;
constexpr auto kAsSingle = PicReading::kAsSingle;

TEST(WordDecoding, ClassesAndFields) {
  const FieldCase cases[] = {
      // Normals at both ends of the exponent range, and 1.0 in all three layouts.
      {0x3F800000, kSingle, WordClass::kNormal, false, 127, 0, 0, 0, 0x3F800000, 0x7F000000,
       kAsSingle},
      {0x7F000000, kPic, WordClass::kNormal, false, 127, 0, 0, 0, 0x3F800000, 0x7F000000,
       kAsSingle},
      {0x3FF0000000000000, kDouble, WordClass::kNormal, false, 1023, 0, 0, 0, 0x3F800000,
       0x7F000000, kAsSingle},
      {0x00800000, kSingle, WordClass::kNormal, false, 1, -126, 0, 0, 0x00800000, 0x01000000,
       kAsSingle},
      {0xFF7FFFFF, kSingle, WordClass::kNormal, true, 254, 127, 0x7FFFFF, 0, 0xFF7FFFFF, 0xFEFFFFFF,
       kAsSingle},
      {0xBDCCCCCD, kSingle, WordClass::kNormal, true, 123, -4, 0x4CCCCD, 0, 0xBDCCCCCD, 0x7BCCCCCD,
       kAsSingle},
      // Subnormals and zeros: biased exponent 0 stands for 2^-126 with 0.f.
      {0x00000001, kSingle, WordClass::kSubnormal, false, 0, -126, 1, 0, 0x00000001, 0x00000001,
       PicReading::kZeroExponentByte},
      // PIC arithmetic reads exponent byte 0 as zero whatever the fraction.
      {0x008116C2, kPic, WordClass::kZero, true, 0, -126, 0x0116C2, 0, 0x80000000, 0x00800000,
       kAsSingle},
      {0x80000000, kSingle, WordClass::kZero, true, 0, -126, 0, 0, 0x80000000, 0x00800000,
       kAsSingle},
      {0x00800000, kPic, WordClass::kZero, true, 0, -126, 0, 0, 0x80000000, 0x00800000, kAsSingle},
      {0x0000000000000001, kDouble, WordClass::kSubnormal, false, 0, -1022, 1, 0, 0x00000000,
       0x00000000, kAsSingle},
      {0x8000000000000000, kDouble, WordClass::kZero, true, 0, -1022, 0, 0, 0x80000000, 0x00800000,
       kAsSingle},
      // Infinities and NaNs: exponent byte 255, which PIC arithmetic reads as 2^128.
      {0x7F800000, kSingle, WordClass::kInfinity, false, 255, 128, 0, 0, 0x7F800000, 0xFF000000,
       PicReading::kBeyondSingles},
      // To PIC arithmetic exponent byte 255 is 2^128, no special: beyond every single.
      {0xFF800000, kPic, WordClass::kNormal, true, 255, 128, 0, 0, 0, 0, kAsSingle},
      {0xFF400000, kPic, WordClass::kNormal, false, 255, 128, 0x400000, 0, 0, 0, kAsSingle},
      {0x7FC00000, kSingle, WordClass::kQuietNaN, false, 255, 128, 0x400000, 0, 0x7FC00000,
       0xFF400000, PicReading::kBeyondSingles},
      {0xFFC00123, kSingle, WordClass::kQuietNaN, true, 255, 128, 0x400123, 0x123, 0xFFC00123,
       0xFFC00123, PicReading::kBeyondSingles},
      {0x7F800001, kSingle, WordClass::kSignallingNaN, false, 255, 128, 1, 1, 0x7F800001,
       0xFF000001, PicReading::kBeyondSingles},
      {0xFFF0000000000000, kDouble, WordClass::kInfinity, true, 2047, 1024, 0, 0, 0xFF800000,
       0xFF800000, PicReading::kBeyondSingles},
      {0x7FF8000000000001, kDouble, WordClass::kQuietNaN, false, 2047, 1024, 0x8000000000001, 1, 0,
       0, kAsSingle},
      {0x7FF0000000000002, kDouble, WordClass::kSignallingNaN, false, 2047, 1024, 2, 2, 0, 0,
       kAsSingle},
      // A double rounds to single: 0.1, and 8 - 2^-50 up to 8.
      {0x3FB999999999999A, kDouble, WordClass::kNormal, false, 1019, -4, 0x999999999999A, 0,
       0x3DCCCCCD, 0x7B4CCCCD, kAsSingle},
      {0x401FFFFFFFFFFFFF, kDouble, WordClass::kNormal, false, 1025, 2, 0xFFFFFFFFFFFFF, 0,
       0x41000000, 0x82000000, kAsSingle},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << std::hex << c.word << " layout " << static_cast<int>(c.layout));
    const DecodedWord d = decode_word(c.word, c.layout);
    EXPECT_EQ(d.word_class, c.word_class);
    EXPECT_EQ(d.negative, c.negative);
    EXPECT_EQ(d.biased_exponent, c.biased_exponent);
    EXPECT_EQ(d.exponent, c.exponent);
    EXPECT_EQ(d.fraction, c.fraction);
    EXPECT_EQ(d.nan_payload, c.nan_payload);
    if (d.has_single) {
      EXPECT_EQ(d.ieee_word, c.ieee_word);
      EXPECT_EQ(d.pic_word, c.pic_word);
      EXPECT_EQ(d.pic_reading, c.pic_reading);
    }
  }
}

TEST(WordDecoding, DoubleBeyondTheSingleRangeHasNoSingle) {
  // 2^128 - 2^103 is the first magnitude that rounds beyond the largest single.
  EXPECT_TRUE(
      decode_word(std::bit_cast<std::uint64_t>(0x1.ffffffp+127 - 0x1p75), kDouble).has_single);
  EXPECT_FALSE(decode_word(std::bit_cast<std::uint64_t>(0x1.ffffffp+127), kDouble).has_single);
  EXPECT_FALSE(decode_word(std::bit_cast<std::uint64_t>(-1e300), kDouble).has_single);
  EXPECT_FALSE(decode_word(0x7FF8000000000000, kDouble).has_single);
}

// A PIC word and the IEEE word it was rearranged from are the same value
// wherever PIC arithmetic reads the exponent byte as IEEE does (1 to 254);
// byte 0 is a zero of its sign, byte 255 the finite +-1.f 2^128.
TEST(WordDecoding, PicWordsAsPicArithmeticReadsThem) {
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < 200000; ++i) {
    // Every fourth word has exponent byte 0 or 255, rare in uniform words.
    auto ieee = static_cast<std::uint32_t>(random());
    if (i % 4 == 1) ieee &= 0x807FFFFFu;
    if (i % 4 == 2) ieee |= 0x7F800000u;
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed << " word " << std::hex << ieee);
    const DecodedWord a = decode_word(ieee, kSingle);
    const DecodedWord b = decode_word(a.pic_word, kPic);
    const std::uint32_t byte = ieee >> 23 & 0xFFu;
    const bool negative = (ieee >> 31) != 0;
    ASSERT_EQ(b.negative, negative);
    if (byte == 0) {
      ASSERT_EQ(b.word_class, WordClass::kZero);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(b.value), std::uint64_t{negative} << 63);
      ASSERT_EQ(b.ieee_word, ieee & 0x80000000u);
    } else if (byte == 255) {
      ASSERT_EQ(b.word_class, WordClass::kNormal);
      ASSERT_FALSE(b.has_single);
      const double magnitude = std::ldexp(1.0 + std::ldexp(ieee & 0x007FFFFFu, -23), 128);
      ASSERT_EQ(b.value, negative ? -magnitude : magnitude);
    } else {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(a.value), std::bit_cast<std::uint64_t>(b.value));
      ASSERT_EQ(b.ieee_word, ieee);
      ASSERT_EQ(b.pic_word, a.pic_word);
      ASSERT_EQ(a.word_class, b.word_class);
    }
  }
}

TEST(WordDecoding, WordFieldText) {
  using Kind = WordFieldFault::Kind;
  const struct {
    const char* text;
    WordLayout eight;
    Kind fault;
    std::size_t at_or_digits;  // the offending offset, or the digit count
    std::uint64_t word;
    WordLayout layout;
  } cases[] = {
      {"3F800000", WordLayout::kIeee, Kind::kNone, 0, 0x3F800000, kSingle},
      {"0x3f800000", WordLayout::kIeee, Kind::kNone, 0, 0x3F800000, kSingle},
      {"0X7F000000", WordLayout::kPic, Kind::kNone, 0, 0x7F000000, kPic},
      {"3FF0000000000000", WordLayout::kPic, Kind::kNone, 0, 0x3FF0000000000000, kDouble},
      {"0xffffffffffffffff", WordLayout::kIeee, Kind::kNone, 0, 0xFFFFFFFFFFFFFFFF, kDouble},
      // Other digit counts, other characters, a prefix alone.
      {"3F80000", WordLayout::kIeee, Kind::kWrongDigitCount, 7, 0, kSingle},
      {"3F8000000", WordLayout::kIeee, Kind::kWrongDigitCount, 9, 0, kSingle},
      {"0x3F80", WordLayout::kPic, Kind::kNone, 0, 0x3F80, WordLayout::kHalf},
      {"0x3F8", WordLayout::kPic, Kind::kWrongDigitCount, 3, 0, kSingle},
      {"3F80000G", WordLayout::kIeee, Kind::kNotHexDigit, 7, 0, kSingle},
      // Both cases mixed; the characters next to the digits' runs, and a
      // byte above 0x7F, are none.
      {"aBcDeF09", WordLayout::kIeee, Kind::kNone, 0, 0xABCDEF09, kSingle},
      {"3F80000:", WordLayout::kIeee, Kind::kNotHexDigit, 7, 0, kSingle},
      {"3F8000/0", WordLayout::kIeee, Kind::kNotHexDigit, 6, 0, kSingle},
      {"3F80@000", WordLayout::kIeee, Kind::kNotHexDigit, 4, 0, kSingle},
      {"3F8`0000", WordLayout::kIeee, Kind::kNotHexDigit, 3, 0, kSingle},
      {"3Fg00000", WordLayout::kIeee, Kind::kNotHexDigit, 2, 0, kSingle},
      {"3\xC6"
       "800000",
       WordLayout::kIeee, Kind::kNotHexDigit, 1, 0, kSingle},
      {"0x", WordLayout::kIeee, Kind::kWrongDigitCount, 0, 0, kSingle},
      {"", WordLayout::kIeee, Kind::kEmpty, 0, 0, kSingle},
      {"x3F800000", WordLayout::kIeee, Kind::kNotHexDigit, 0, 0, kSingle},
      {"-3F800000", WordLayout::kIeee, Kind::kNotHexDigit, 0, 0, kSingle},
      // A bad character is named before the count it spoils.
      {"1.5", WordLayout::kIeee, Kind::kNotHexDigit, 1, 0, kSingle},
      {"0x0x3F8000", WordLayout::kIeee, Kind::kNotHexDigit, 3, 0, kSingle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WordField field{0x1234, WordLayout::kDouble};
    const WordFieldFault fault =
        scan_word_field(c.text, std::char_traits<char>::length(c.text), c.eight, field);
    EXPECT_EQ(fault.kind, c.fault);
    if (c.fault == Kind::kNone) {
      EXPECT_EQ(field.word, c.word);
      EXPECT_EQ(field.layout, c.layout);
    } else {
      EXPECT_EQ(field.word, 0x1234u);  // unchanged
    }
    if (c.fault == Kind::kNotHexDigit) {
      EXPECT_EQ(fault.at, c.at_or_digits);
    }
    if (c.fault == Kind::kWrongDigitCount) {
      EXPECT_EQ(fault.digits, c.at_or_digits);
    }
  }
}

TEST(WordDecoding, ValuesTheDialogueRefuses) {
  const struct {
    double Y;
    AnalysisRefusal refusal;
  } cases[] = {
      {0x1p-149, AnalysisRefusal::kNone},
      {-0x1.ffffffp+127 + 0x1p75, AnalysisRefusal::kNone},
      {0x1p-1023, AnalysisRefusal::kNone},
      {-0x1p-1023, AnalysisRefusal::kNone},
      // Just below 2^-1023 the exponent is rounded up to -1023.
      {0x1p-1023 - 0x1p-1074, AnalysisRefusal::kNone},
      {0x1p-1024, AnalysisRefusal::kExponentBelowRange},  // 2^1024 is no double
      {-0x1.8p-1024, AnalysisRefusal::kExponentBelowRange},
      {-0x1.ffffffp+127, AnalysisRefusal::kBeyondSingles},
      {1e300, AnalysisRefusal::kBeyondSingles},
      {0.0, AnalysisRefusal::kZero},
      {-0.0, AnalysisRefusal::kZero},
      {std::numeric_limits<double>::infinity(), AnalysisRefusal::kNotFinite},
      {std::numeric_limits<double>::quiet_NaN(), AnalysisRefusal::kNotFinite},
  };
  for (const auto& c : cases) EXPECT_EQ(analysis_refusal(c.Y), c.refusal) << c.Y;
}

// The sampled form of the exhaustive test: every word's class and fields
// against the hardware, its PIC word against make_pic_word, and its
// shortest decimal through the dialogue's conversion. A word that reads
// back as another must show the reason found for the one known case: the
// nearest double of its text is exactly halfway between two singles.
TEST(WordDecoding, MillionSampledSingleWords) {
  std::mt19937_64 random(kSeed);
  int other = 0;
  auto check = [&](std::uint32_t word) {
    const testing::SingleWordCheck c = testing::check_single_word(word);
    EXPECT_EQ(c.fault, "") << "seed " << kSeed;
    if (c.read_back == testing::ReadBack::kOtherWord) {
      ++other;
      EXPECT_TRUE(c.nearest_double_is_halfway)
          << std::hex << word << " reads back as " << c.read_back_word;
    } else if (c.read_back == testing::ReadBack::kRefused) {
      ADD_FAILURE() << std::hex << word << " refused by the conversion";
    }
    return c;
  };
  for (int i = 0; i < 1000000; ++i) check(static_cast<std::uint32_t>(random()));
  // The words of the exhaustive run that do not read back, and the ones
  // that read back only because the conversion drops the sign of zero.
  EXPECT_EQ(check(0x15AE43FD).read_back_word, 0x15AE43FEu);
  EXPECT_EQ(check(0x95AE43FD).read_back_word, 0x95AE43FEu);
  EXPECT_EQ(check(0x80000000).read_back, testing::ReadBack::kZeroUnsigned);
  EXPECT_EQ(check(0x7F800000).read_back, testing::ReadBack::kNotANumber);
  EXPECT_EQ(check(0x7FC00000).read_back, testing::ReadBack::kNotANumber);
}

}  // namespace
}  // namespace fpshow
