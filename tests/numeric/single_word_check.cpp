// SPDX-License-Identifier: MIT
#include "single_word_check.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numeric/convert_decimal.hpp"
#include "numeric/decimal_text.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/pic_word.hpp"
#include "numeric/word_decoding.hpp"

namespace fpshow::testing {
namespace {

WordClass hardware_class(float f, std::uint32_t word) {
  switch (std::fpclassify(f)) {
    case FP_NORMAL:
      return WordClass::kNormal;
    case FP_SUBNORMAL:
      return WordClass::kSubnormal;
    case FP_ZERO:
      return WordClass::kZero;
    case FP_INFINITE:
      return WordClass::kInfinity;
    default:
      // IEEE 754-2008: the first fraction bit tells quiet from signalling.
      return (word & 0x00400000u) != 0 ? WordClass::kQuietNaN : WordClass::kSignallingNaN;
  }
}

}  // namespace

SingleWordCheck check_single_word(std::uint32_t word) {
  SingleWordCheck check;
  char where[64];
  std::snprintf(where, sizeof where, "%08X: ", word);
  auto fail = [&](const char* what) {
    if (check.fault.empty()) check.fault = std::string(where) + what;
  };

  const float f = std::bit_cast<float>(word);
  const DecodedWord d = decode_word(word, WordLayout::kIeee);
  if (d.word_class != hardware_class(f, word)) fail("class");
  if (d.negative != std::signbit(f)) fail("sign");
  if (std::isnan(f) ? !std::isnan(d.value)
                    : d.value != static_cast<double>(f) || std::signbit(d.value) != std::signbit(f))
    fail("value");
  // Fields against the value: a finite word is (-1)^s 2^(exponent - 23)
  // times the significand, 2^23 + fraction for a normal one.
  if (std::isfinite(f)) {
    const double significand =
        static_cast<double>(d.fraction) + (d.word_class == WordClass::kNormal ? 0x1p23 : 0.0);
    if (std::ldexp(significand, d.exponent - 23) != std::fabs(static_cast<double>(f)))
      fail("exponent or fraction");
    if (d.biased_exponent != (d.word_class == WordClass::kNormal ? d.exponent + 127 : 0))
      fail("biased exponent");
  } else if (d.biased_exponent != 255 || (d.fraction != 0) != std::isnan(f)) {
    fail("fields of an infinity or NaN");
  }

  // The PIC word as the dialogue builds it. Its sign comes from Y: -0 is
  // what a negative Y below the single range gives, and the rest of the
  // layout does not look at the value, so an infinity or NaN goes with a
  // Y of its sign.
  const double Y = std::isfinite(f) ? (word == 0x80000000u ? -1e-50 : static_cast<double>(f))
                                    : (std::signbit(f) ? -1.0 : 1.0);
  Word32 ieee(word), pic;
  make_pic_word(Y, ieee, pic);
  if (d.pic_word != pic.bits()) fail("PIC word");
  // Decoded as PIC arithmetic reads it: the single's value for exponent
  // bytes 1 to 254, zero of its sign for 0, the finite +-1.f 2^128 for 255.
  const DecodedWord back = decode_word(d.pic_word, WordLayout::kPic);
  const std::uint32_t byte = word >> 23 & 0xFFu;
  const double sign = (word >> 31) != 0 ? -1.0 : 1.0;
  double pic_value = d.value;
  if (byte == 0) pic_value = sign * 0.0;
  if (byte == 255) pic_value = sign * std::ldexp(1.0 + std::ldexp(word & 0x7FFFFFu, -23), 128);
  const bool single_kept =
      byte == 255 ? !back.has_single : back.ieee_word == (byte == 0 ? word & 0x80000000u : word);
  if (!single_kept ||
      std::bit_cast<std::uint64_t>(back.value) != std::bit_cast<std::uint64_t>(pic_value))
    fail("PIC word decoded");

  // The shortest decimal read back as the dialogue reads a number.
  const DecimalText text = shortest_decimal(f);
  if (!std::isfinite(f)) {
    check.read_back = ReadBack::kNotANumber;
    return check;
  }
  const DecimalResult r = convert_decimal(text.chars.data(), text.length, true);
  if (r.verdict != DecimalVerdict::kValue) {
    check.read_back = ReadBack::kRefused;
    return check;
  }
  const double nearest = std::strtod(std::string(text.view()).c_str(), nullptr);
  check.conversion_differs = nearest != r.value;
  const float lower = std::nextafter(f, -INFINITY), upper = std::nextafter(f, INFINITY);
  check.nearest_double_is_halfway =
      nearest == (static_cast<double>(f) + static_cast<double>(lower)) / 2 ||
      nearest == (static_cast<double>(f) + static_cast<double>(upper)) / 2;
  Word32 read;
  make_ieee_word(r.value, read);
  check.read_back_word = read.bits();
  if (read.bits() == word) {
    check.read_back = ReadBack::kSameWord;
  } else if (word == 0x80000000u && read.bits() == 0) {
    check.read_back = ReadBack::kZeroUnsigned;
  } else {
    check.read_back = ReadBack::kOtherWord;
  }
  return check;
}

}  // namespace fpshow::testing
