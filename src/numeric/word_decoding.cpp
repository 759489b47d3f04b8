// SPDX-License-Identifier: MIT
#include "numeric/word_decoding.hpp"

#include <bit>
#include <cmath>

#include "numeric/exponent.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/word32.hpp"

namespace fpshow {
namespace {

// 2^128 - 2^103: from here on a double rounds beyond the largest single.
constexpr double kSingleOverflow = 0x1.ffffffp+127;

void take_apart(std::uint64_t word, IeeeFormat format, DecodedWord& out) noexcept {
  const std::uint64_t fraction_mask = (std::uint64_t{1} << format.fraction_bits) - 1;
  const std::uint64_t field_max = (std::uint64_t{1} << format.exponent_bits) - 1;
  const std::int32_t bias = static_cast<std::int32_t>(field_max >> 1);
  const std::uint64_t quiet_bit = std::uint64_t{1} << (format.fraction_bits - 1);

  out.negative = (word >> (format.fraction_bits + format.exponent_bits) & 1u) != 0;
  out.biased_exponent = static_cast<std::int32_t>(word >> format.fraction_bits & field_max);
  out.fraction = word & fraction_mask;
  out.exponent = out.biased_exponent == 0 ? 1 - bias : out.biased_exponent - bias;
  out.nan_payload = 0;
  if (!format.ieee_specials) {
    out.word_class = out.biased_exponent == 0 ? WordClass::kZero : WordClass::kNormal;
  } else if (out.biased_exponent == static_cast<std::int32_t>(field_max)) {
    if (out.fraction == 0) {
      out.word_class = WordClass::kInfinity;
    } else {
      out.word_class =
          (out.fraction & quiet_bit) != 0 ? WordClass::kQuietNaN : WordClass::kSignallingNaN;
      out.nan_payload = out.fraction & ~quiet_bit;
    }
  } else if (out.biased_exponent == 0) {
    out.word_class = out.fraction == 0 ? WordClass::kZero : WordClass::kSubnormal;
  } else {
    out.word_class = WordClass::kNormal;
  }
}

// A zero of either sign falls through to kAsSingle, since its field is 0 but its fraction is too.
PicReading pic_reading_of(std::uint32_t ieee) noexcept {
  const std::uint32_t field = ieee >> 23 & 0xFFu;
  if (field == 0xFFu) return PicReading::kBeyondSingles;
  if (field == 0 && (ieee & 0x007FFFFFu) != 0) return PicReading::kZeroExponentByte;
  return PicReading::kAsSingle;
}

// The value of a word of a format narrower than the double, which holds
// it exactly; a NaN widened bit by bit, as single_word_value does.
double narrow_value(IeeeFormat format, const DecodedWord& d) noexcept {
  const std::uint64_t sign = static_cast<std::uint64_t>(d.negative ? 1 : 0) << 63;
  const int shift = 52 - format.fraction_bits;
  switch (d.word_class) {
    case WordClass::kZero:
      return std::bit_cast<double>(sign);
    case WordClass::kNormal:
      return std::bit_cast<double>(sign | static_cast<std::uint64_t>(d.exponent + 1023) << 52 |
                                   d.fraction << shift);
    case WordClass::kSubnormal: {
      // fraction 2^(exponent - fraction_bits): the power a double's bits.
      const double unit = std::bit_cast<double>(
          static_cast<std::uint64_t>(d.exponent - format.fraction_bits + 1023) << 52);
      const double magnitude = static_cast<double>(d.fraction) * unit;
      return d.negative ? -magnitude : magnitude;
    }
    default:
      break;
  }
  return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52 | d.fraction << shift);
}

// The single word of a value wider than the single that has one: an
// infinity as the single infinity of its sign, a finite value below the
// single overflow threshold rounded.
std::uint32_t single_word_of(double value, bool negative) noexcept {
  if (std::isinf(value)) return negative ? 0xFF800000u : 0x7F800000u;
  Word32 single;
  make_ieee_word(value, single);
  return single.bits();
}

}  // namespace

DecodedWord decode_word(std::uint64_t word, WordLayout layout) noexcept {
  const WordLayoutEntry& entry = word_layout(layout);
  DecodedWord out;
  out.layout = layout;
  if (entry.format.bits() < 64) word &= (std::uint64_t{1} << entry.format.bits()) - 1;
  out.word = word;
  const std::uint64_t ieee = entry.to_ieee_order(word);
  take_apart(ieee, entry.format, out);
  if (entry.format == kSingleFormat) {
    out.ieee_word = static_cast<std::uint32_t>(ieee);
    out.pic_word = static_cast<std::uint32_t>(pic_from_ieee(ieee));
    out.value = single_word_value(out.ieee_word);
  } else if (entry.format != kDoubleFormat) {
    out.value = narrow_value(entry.format, out);
    const bool nan =
        out.word_class == WordClass::kQuietNaN || out.word_class == WordClass::kSignallingNaN;
    out.has_single = nan || std::isinf(out.value) || std::fabs(out.value) < kSingleOverflow;
    if (nan) {
      // The payload kept in the single's top fraction bits, as the NaN is
      // widened.
      out.ieee_word = static_cast<std::uint32_t>(out.negative ? 0xFF800000u : 0x7F800000u) |
                      static_cast<std::uint32_t>(out.fraction << (23 - entry.format.fraction_bits));
    } else if (out.has_single) {
      out.ieee_word = single_word_of(out.value, out.negative);
    }
    out.pic_word = static_cast<std::uint32_t>(pic_from_ieee(out.ieee_word));
  } else {
    out.value = std::bit_cast<double>(ieee);
    out.has_single = double_as_single(out.value, out.ieee_word);
    if (out.has_single) out.pic_word = static_cast<std::uint32_t>(pic_from_ieee(out.ieee_word));
  }
  if (out.has_single) out.pic_reading = pic_reading_of(out.ieee_word);
  return out;
}

bool double_as_single(double value, std::uint32_t& ieee) noexcept {
  if (!std::isinf(value) && !(std::fabs(value) < kSingleOverflow)) return false;
  ieee = single_word_of(value, std::signbit(value));
  return true;
}

double single_word_value(std::uint32_t ieee) noexcept {
  // A NaN is widened bit by bit, its fraction on top of the double's, so no
  // arithmetic touches it.
  if ((ieee & 0x7F800000u) == 0x7F800000u && (ieee & 0x007FFFFFu) != 0) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(ieee >> 31) << 63 |
                                 std::uint64_t{0x7FF} << 52 |
                                 static_cast<std::uint64_t>(ieee & 0x007FFFFFu) << 29);
  }
  return static_cast<double>(std::bit_cast<float>(ieee));
}

AnalysisRefusal analysis_refusal(double Y) noexcept {
  if (!std::isfinite(Y)) return AnalysisRefusal::kNotFinite;
  if (Y == 0.0) return AnalysisRefusal::kZero;
  if (std::fabs(Y) >= kSingleOverflow) return AnalysisRefusal::kBeyondSingles;
  // From 2^-1023 on, E >= -1023 without the logarithm step: its roundings
  // are monotonic and exact at the powers of two, so E is never below
  // floor(log2 |Y|).
  if (std::fabs(Y) >= 0x1p-1023) return AnalysisRefusal::kNone;
  double L = 0.0;
  std::int32_t E = 0;
  find_exponent(Y, L, E);
  return E >= -1023 ? AnalysisRefusal::kNone : AnalysisRefusal::kExponentBelowRange;
}

}  // namespace fpshow
