// SPDX-License-Identifier: MIT
#pragma once
// One single-precision word decoded and checked against the hardware's own
// reading of it and against the dialogue's words; shared by the sampled
// test and the exhaustive one.
#include <cstdint>
#include <string>

namespace fpshow::testing {

// How the word's shortest decimal reads back through the dialogue's own
// decimal conversion and single rounding.
enum class ReadBack : std::uint8_t {
  kSameWord,
  kNotANumber,    // "inf", "nan": not numbers to the dialogue
  kZeroUnsigned,  // "-0": the conversion gives +0 for any zero
  kOtherWord,     // a number that reads back as another word
  kRefused,       // a number the conversion refuses
};

struct SingleWordCheck {
  std::string fault;  // empty when the decoding is right
  ReadBack read_back = ReadBack::kSameWord;
  std::uint32_t read_back_word = 0;
  // The double nearest to the shortest decimal (strtod) lies exactly halfway
  // between the word and a neighbour: rounding it to single again goes to the
  // even one of the two, which need not be the word.
  bool nearest_double_is_halfway = false;
  // convert_decimal's double differs from that nearest double.
  bool conversion_differs = false;
};

SingleWordCheck check_single_word(std::uint32_t word);

}  // namespace fpshow::testing
