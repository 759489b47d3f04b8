// SPDX-License-Identifier: MIT
// Arbitrary bytes as a numeric field, explained, and as a word, decoded.
// Checks, besides the sanitizers: the exact decimals read back (strtod,
// correctly rounded) as the very values; the error is the single minus Y
// and at most half a unit of the single; the neighbours bracket the single;
// the shortest decimal reads back (strtof) as the single; a word and its
// PIC form decode to the same bits.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numeric/convert_decimal.hpp"
#include "numeric/decimal_text.hpp"
#include "numeric/exponent.hpp"
#include "numeric/value_explanation.hpp"
#include "numeric/word_decoding.hpp"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

double read_back(const fpshow::DecimalText& text) {
  return std::strtod(std::string(text.view()).c_str(), nullptr);
}

float single_of(std::uint32_t word) { return std::bit_cast<float>(word); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fpshow;
  const auto* field = reinterpret_cast<const char*>(data);

  const DecimalResult r = convert_decimal(field, size, true);
  if (r.verdict == DecimalVerdict::kValue && r.value != 0.0 &&
      analysis_refusal(r.value) == AnalysisRefusal::kNone) {
    const double Y = r.value;
    double L = 0.0;
    std::int32_t E = 0;
    find_exponent(Y, L, E);
    const ValueExplanation x = explain_value(Y, &E, {field, size});
    check(x.has_single);
    const float s = single_of(x.single.ieee_word);
    check(s == static_cast<float>(Y));
    check(read_back(exact_decimal(Y)) == Y);
    check(read_back(exact_decimal(x.single.value)) == static_cast<double>(s));
    check(x.error == static_cast<double>(s) - Y && read_back(exact_decimal(x.error)) == x.error);
    check(std::fabs(x.error_ulps) <= 0.5 && x.error_ulps * x.unit == x.error);
    check(single_of(x.below) < s && s < single_of(x.above));
    const std::string shortest(shortest_decimal(s).view());
    check(std::strtof(shortest.c_str(), nullptr) == s);
    check(x.exponent_above == (E == x.binary_exponent + 1));
  }

  if (size >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data, 8);
    const DecodedWord ieee = decode_word(word, WordLayout::kIeee);
    const DecodedWord pic = decode_word(ieee.pic_word, WordLayout::kPic);
    // PIC arithmetic reads the single's own value but for exponent field 0,
    // a zero of its sign, and 255, the finite +-1.f 2^128.
    const unsigned exponent_field = ieee.ieee_word >> 23 & 0xFFu;
    if (exponent_field == 0) {
      check(pic.value == 0.0 && std::signbit(pic.value) == ieee.negative);
    } else if (exponent_field == 255) {
      check(std::isfinite(pic.value) && std::fabs(pic.value) >= 0x1p128 &&
            std::signbit(pic.value) == ieee.negative);
    } else {
      check(std::bit_cast<std::uint64_t>(ieee.value) == std::bit_cast<std::uint64_t>(pic.value));
    }
    const DecodedWord d = decode_word(word, WordLayout::kDouble);
    check(std::bit_cast<std::uint64_t>(d.value) == word);
    if (std::isfinite(d.value)) check(read_back(exact_decimal(d.value)) == d.value);
  }
  return 0;
}
