// SPDX-License-Identifier: MIT
#include "program/value_analysis.hpp"

#include <cstddef>

#include "numeric/exponent.hpp"
#include "numeric/fraction_digits.hpp"
#include "numeric/ieee_word.hpp"
#include "numeric/pic_word.hpp"

namespace fpshow {
namespace {

// Runs storage.Y through the numeric steps and copies the results into an AnalysedValue as
// characters. The steps share the storage, so their order matters: the digits need the exponent
// found before them, and the PIC word is made from the IEEE word.
void hex_digits(std::uint32_t word, char (&out)[8]) noexcept {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < 8; ++i) out[i] = kHex[(word >> (28 - 4 * i)) & 0xFu];
}

}  // namespace

void analyse_value(CycleStorage& storage, AnalysedValue& value) {
  make_ieee_word(storage.Y, storage.ieee_word);
  find_exponent(storage.Y, storage.L, storage.E);
  find_fraction_digits(storage.Y, storage.E, storage.N, storage.F, storage.B);
  value.E = storage.E;
  // B is read from index 1, so B[1] becomes digits[0]; no terminating null is added.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kDigitCount); ++i) {
    value.digits[i] = storage.B[i + 1] != 0 ? '1' : '0';
  }
  // Taken before the PIC word is built, which rotates the IEEE word.
  hex_digits(storage.ieee_word.bits(), value.ieee);
  make_pic_word(storage.Y, storage.ieee_word, storage.pic_word);
  hex_digits(storage.pic_word.bits(), value.pic);
}

}  // namespace fpshow
